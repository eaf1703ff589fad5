/*
 * Gives every sheet page the same Enter handling: CaptureEnterKey makes the page filter its own
 * events and those of its existing children, and eventFilter turns Return or Enter into OnEnter.
 */
#include "pages/widgets/SheetPage.h"

#include <QKeyEvent>

namespace corvane {

void CSheetPage::CaptureEnterKey()
{
    installEventFilter(this);
    for (QWidget* child : findChildren<QWidget*>())
        child->installEventFilter(this);
}

bool CSheetPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            OnEnter();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace corvane
