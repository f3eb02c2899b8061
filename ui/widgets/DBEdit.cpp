#include "DBEdit.h"

#include "Action.h"
#include "ColumnKeyFilter.h"
#include "DataSource.h"

#include <QKeyEvent>

DBEdit::DBEdit(QWidget* parent)
    : CharacterLimitedEdit(parent), filter_(ColumnKeyFilter::install(this, ColumnKind::Text)),
      reload_(this, [this] { reload(); }),
      handOver_([](Field& column, const QString& text) { column.setAsString(text); })
{
    connect(this, &QLineEdit::textEdited, this, &DBEdit::onUserEdit);
}

DBEdit::DBEdit(DataSource* source, const QString& field, QWidget* parent) : DBEdit(parent) { bind(source, field); }

void DBEdit::bind(DataSource* source, const QString& field)
{
    delete binding_;
    binding_ = nullptr;
    source_ = source;
    fieldName_ = field;
    typed_ = false;
    Dataset* dataset = source ? source->dataset() : nullptr;
    reload_.watch(dataset);
    if (dataset) {
        binding_ = new QObject(this);
        // While a row is pending, the current row is that row wherever the order, a refresh or other programs' rows
        // put it: the typing stays until the row ends.
        for (auto signal : {&Dataset::currentChanged, &Dataset::rowsReset, &Dataset::activeChanged,
                            &Dataset::stateChanged})
            connect(dataset, signal, binding_, [this, dataset] {
                if (!dataset->isEditing())
                    forgetTyping();
                else if (!typed_)
                    reload_.request();
            });
        connect(dataset, &Dataset::rowChanged, binding_, [this, dataset](int row) {
            if (row == dataset->currentRow() && !typed_)
                reload_.request();
        });
        connect(dataset, &Dataset::valuesChanged, binding_, [this] {
            if (!typed_)
                reload_.request();
        });
        dataset->addRecordUpdater(binding_, [this] { writeTyping(); });
    }
    reload_.request();
    reload_.flush();
}

Field* DBEdit::field() const
{
    if (!source_)
        return nullptr;
    // Looked up each time: a dataset without declared columns has its fields only once it is open.
    return source_->dataset()->findField(fieldName_);
}

void DBEdit::forgetTyping()
{
    typed_ = false;
    handedOver_ = false;
    reload_.request();
}

void DBEdit::reload()
{
    if (typed_)
        return;
    const Field* f = field();
    const ColumnKind kind = f ? f->kind() : ColumnKind::Text;
    filter_->setKind(kind);
    // Nothing can be typed into a closed dataset or a column that cannot be written.
    setReadOnly(!f || !source_->dataset()->active() || f->readOnly());
    setCharacterLimit(f && kind == ColumnKind::Text ? f->width() : 0);
    setText(f ? f->displayText() : QString());
    setModified(false);
}

QString DBEdit::shownText()
{
    reload_.flush();
    return text();
}

void DBEdit::onUserEdit()
{
    handedOver_ = false;
    if (typed_ || !source_)
        return;
    // Auto-edit may insert a row or change the state, which would otherwise reload the text just typed.
    typed_ = true;
    if (!runAction([this] { source_->editForUserChange(); })) {
        typed_ = false;
        reload();
        return;
    }
    typed_ = true;
}

void DBEdit::writeTyping()
{
    if (!typed_ || handedOver_)
        return;
    if (Field* f = field())
        handOver_(*f, text());
}

void DBEdit::handOverTo(Field& column)
{
    handOver_(column, shownText());
    handedOver_ = typed_;
}

void DBEdit::setHandOver(HandOver handOver) { handOver_ = std::move(handOver); }

void DBEdit::keyPressEvent(QKeyEvent* event)
{
    reload_.flush();
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        const bool hadTyping = typed_;
        typed_ = false;
        reload();
        selectAll();
        // With nothing to restore, Esc goes on to the window (a dialog's cancel button).
        event->setAccepted(hadTyping);
        return;
    }
    CharacterLimitedEdit::keyPressEvent(event);
}

void DBEdit::focusInEvent(QFocusEvent* event)
{
    reload_.flush();
    QLineEdit::focusInEvent(event);
}

void DBEdit::mousePressEvent(QMouseEvent* event)
{
    reload_.flush();
    QLineEdit::mousePressEvent(event);
}
