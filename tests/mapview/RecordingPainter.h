/*
 * A MapPainter for tests that records the state every call leaves behind instead of drawing.
 * Colour and width are held as current values and copied into each shape at Begin. Vertex appends
 * to the last shape only between Begin and End, and also stores the point after a 2D affine matrix
 * that Translate, RotateZ and the push/pop stack maintain. Fonts are 1-based indices into a
 * vector, so each label records its face and height. Counters expose stray vertices, labels drawn
 * with a destroyed font and an unbalanced matrix stack.
 */
#pragma once

#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "mapview/MapPainter.h"

namespace corvane::testing {

struct Vec2 {
    double x = 0;
    double y = 0;
};

// Records what DrawMap asks of the painter: a flat log of every call (to
// compare whole frames and check order) and the primitives and labels with
// the state they were drawn in. Vertices are also kept in map coordinates
// after the model-view transforms, so rotated shapes can be checked where
// they land.
class RecordingPainter : public MapPainter {
public:
    struct Shape {
        Primitive primitive = Primitive::LineStrip;
        Rgb color;
        float width = 1;
        std::vector<Vec2> vertices;  // as passed
        std::vector<Vec2> world;     // after the model-view transforms
    };
    struct Label {
        std::string face;
        int height = 0;
        Rgb color;
        float x = 0;
        float y = 0;
        float z = 0;
        std::string text;
    };
    struct Font {
        std::string face;
        int height = 0;
        bool destroyed = false;
    };

    // The flat call log costs time on whole frames; tests that compare
    // frames switch it on.
    bool keepLog = false;
    std::vector<std::string> log;
    std::vector<Shape> shapes;
    std::vector<Label> labels;
    std::vector<Font> fonts;  // handle h is fonts[h - 1]

    // Font 0 makes labels draw nothing, as a font without glyphs does.
    bool fontsFail = false;

    void Clear() override { Note("Clear"); }
    void SetBackFacesAsOutlines() override { Note("BackFacesAsOutlines"); }
    void SetColor(Rgb color) override
    {
        color_ = color;
        if (keepLog)
            log.push_back("Color " + std::to_string(color.r) + "," + std::to_string(color.g) + "," +
                          std::to_string(color.b));
    }
    void SetLineWidth(float width) override
    {
        width_ = width;
        if (keepLog)
            log.push_back("Width " + Number(width));
    }
    void Begin(Primitive primitive) override
    {
        if (keepLog)
            log.push_back("Begin " + std::to_string(static_cast<int>(primitive)));
        // Copies the current colour and width into the new shape, so later SetColor or
        // SetLineWidth calls leave it unchanged.
        shapes.push_back(Shape{primitive, color_, width_, {}, {}});
        open_ = true;
    }
    void Vertex(double x, double y) override
    {
        if (keepLog)
            log.push_back("Vertex " + Number(x) + " " + Number(y));
        // A vertex outside Begin/End is counted rather than added to the previous shape.
        if (!open_)
            strayVertices++;
        else {
            shapes.back().vertices.push_back({x, y});
            shapes.back().world.push_back(Apply(x, y));
        }
    }
    void End() override
    {
        if (keepLog)
            log.push_back("End");
        open_ = false;
    }
    void PushMatrix() override
    {
        if (keepLog)
            log.push_back("Push");
        stack_.push_back(matrix_);
    }
    void PopMatrix() override
    {
        if (keepLog)
            log.push_back("Pop");
        // A pop with nothing pushed leaves the matrix as it is.
        if (!stack_.empty()) {
            matrix_ = stack_.back();
            stack_.pop_back();
        }
    }
    void Translate(double x, double y, double z) override
    {
        if (keepLog)
            log.push_back("Translate " + Number(x) + " " + Number(y) + " " + Number(z));
        // The offset passes through the current matrix, so after a rotation it moves along the
        // rotated axes, and the linear part stays. After RotateZ(90), Translate(1, 0, 0) puts the
        // origin at (0, 1).
        const Vec2 origin = Apply(x, y);
        matrix_.tx = origin.x;
        matrix_.ty = origin.y;
    }
    void RotateZ(double degrees) override
    {
        if (keepLog)
            log.push_back("Rotate " + Number(degrees));
        // Multiplies the linear part on the right by a counter-clockwise rotation of the given
        // degrees and keeps the translation. From identity, 90 degrees gives a = 0, b = -1, c = 1,
        // d = 0, taking (1, 0) to (0, 1).
        const double r = degrees * 3.14159265358979323846 / 180;
        const double c = std::cos(r);
        const double s = std::sin(r);
        const Affine m = matrix_;
        matrix_.a = m.a * c + m.b * s;
        matrix_.b = -m.a * s + m.b * c;
        matrix_.c = m.c * c + m.d * s;
        matrix_.d = -m.c * s + m.d * c;
    }
    FontHandle CreateFont(std::string_view face, int height) override
    {
        if (keepLog)
            log.push_back("CreateFont " + std::string(face) + " " + std::to_string(height));
        // Handle 0 is never a valid index, so DrawLabel records nothing for it.
        if (fontsFail)
            return 0;
        fonts.push_back({std::string(face), height, false});
        // The handle is the new size, so the first font is 1 and handle h names fonts[h - 1].
        return static_cast<FontHandle>(fonts.size());
    }
    void DestroyFont(FontHandle font) override
    {
        if (keepLog)
            log.push_back("DestroyFont " + std::to_string(font));
        if (font > 0 && static_cast<std::size_t>(font) <= fonts.size())
            fonts[static_cast<std::size_t>(font) - 1].destroyed = true;
    }
    void DrawLabel(FontHandle font, float x, float y, float z, std::string_view text) override
    {
        if (keepLog)
            log.push_back("Label " + std::to_string(font) + " " + Number(x) + " " + Number(y) + " " + std::string(text));
        // Unknown handles, including 0, record no label.
        if (font <= 0 || static_cast<std::size_t>(font) > fonts.size())
            return;
        const Font& f = fonts[static_cast<std::size_t>(font) - 1];
        // A label drawn with a destroyed font is still recorded, but it is counted here too.
        if (f.destroyed)
            labelsWithDeadFont++;
        labels.push_back({f.face, f.height, color_, x, y, z, std::string(text)});
    }
    void Flush() override { Note("Flush"); }

    int strayVertices = 0;
    int labelsWithDeadFont = 0;
    bool MatrixStackBalanced() const { return stack_.empty(); }

    // The pointers point into shapes and stay valid only until that vector grows again.
    std::vector<const Shape*> ShapesOf(Rgb color) const
    {
        std::vector<const Shape*> out;
        for (const Shape& s : shapes)
            if (s.color == color)
                out.push_back(&s);
        return out;
    }
    std::vector<const Label*> LabelsOf(std::string_view face, int height) const
    {
        std::vector<const Label*> out;
        for (const Label& l : labels)
            if (l.face == face && l.height == height)
                out.push_back(&l);
        return out;
    }
    std::vector<std::pair<std::string, int>> FontsCreated() const
    {
        std::vector<std::pair<std::string, int>> out;
        for (const Font& f : fonts)
            out.emplace_back(f.face, f.height);
        return out;
    }

private:
    void Note(const char* text)
    {
        if (keepLog)
            log.emplace_back(text);
    }

    struct Affine {
        double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;  // x' = a x + b y + tx; y' = c x + d y + ty
    };
    Vec2 Apply(double x, double y) const
    {
        return {matrix_.a * x + matrix_.b * y + matrix_.tx, matrix_.c * x + matrix_.d * y + matrix_.ty};
    }
    static std::string Number(double v)
    {
        char buffer[64];
        // %.17g prints enough digits to tell any two doubles apart, so logged frames differ
        // whenever a coordinate does.
        std::snprintf(buffer, sizeof buffer, "%.17g", v);
        return buffer;
    }

    Rgb color_;
    float width_ = 1;
    bool open_ = false;
    Affine matrix_;
    std::vector<Affine> stack_;
};

}  // namespace corvane::testing
