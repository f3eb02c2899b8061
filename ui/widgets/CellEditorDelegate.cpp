/*
 * Opens line edits over grid cells and decides when they are filled and when they close.
 * createEditor fits the edit to its column, setEditorData loads the cell unless the user has
 * typed, and eventFilter holds back some focus losses from the base class, which would commit and
 * close the editor.
 */
#include "CellEditorDelegate.h"

#include "CharacterLimitedEdit.h"
#include "ColumnKeyFilter.h"
#include "DatasetModel.h"
#include "Field.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>

CellEditorDelegate::CellEditorDelegate(DatasetModel* model, QObject* parent) : QStyledItemDelegate(parent), model_(model)
{
}

QWidget* CellEditorDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const
{
    auto* editor = new CharacterLimitedEdit(parent);
    editor->setFrame(false);
    // A column without a field gets a plain edit, with no key filter and no limit set here.
    if (const Field* field = model_->fieldAt(index.column())) {
        ColumnKeyFilter::install(editor, field->kind());
        if (field->kind() == ColumnKind::Text)
            editor->setCharacterLimit(field->width());
    }
    return editor;
}

void CellEditorDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A cell holding the user's typing keeps it when its row changes under it: the typing goes in as the row is posted.
    if (const auto* line = qobject_cast<QLineEdit*>(editor); line && line->isModified())
        return;
    QStyledItemDelegate::setEditorData(editor, index);
}

bool CellEditorDelegate::eventFilter(QObject* editor, QEvent* event)
{
    if (event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus is compared with parent(), so the delegate must be created with the grid as
        // its parent. Returning false lets the edit handle the event itself while the base class
        // never sees it.
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason ||
            QApplication::focusWidget() == parent())
            return false;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}
