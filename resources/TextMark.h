#pragma once

// Marks a text of the program's own for translation: lupdate reads
// CORVANE_TR(context, text) as QT_TRANSLATE_NOOP (see the corvane_lupdate
// target); the compiler sees the text alone, so the core needs no Qt. Every
// text is looked up in the one context "Corvane" by UiText and UiString.
#define CORVANE_TR(context, text) text
