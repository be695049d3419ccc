#include "ui/caption_binding.h"

#include "app/settings/caption_set.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QWidget>
#include <string>
#include <string_view>

namespace kerfline::ui {

namespace {

QString Qt(const std::string& text) {
    return QString::fromStdString(text);
}

QString Name(std::string_view target) {
    return QString::fromUtf8(target.data(), static_cast<qsizetype>(target.size()));
}

// A hint "short|long" shows the short part as the tool tip and the long one in the status bar.
void SetHint(QWidget& widget, const QString& hint) {
    const qsizetype bar = hint.indexOf('|');
    widget.setToolTip(bar < 0 ? hint : hint.left(bar));
    widget.setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

// A command with a key shows the key in its tool tip: "Start optimize job (F9)".
void SetHint(QAction& action, const QString& hint) {
    const qsizetype bar = hint.indexOf('|');
    QString tip = bar < 0 ? hint : hint.left(bar);
    if (!action.shortcut().isEmpty()) {
        tip += " (" + action.shortcut().toString(QKeySequence::NativeText) + ")";
    }
    action.setToolTip(tip);
    action.setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
}

void SetCaption(QWidget& widget, const QString& caption) {
    if (auto* button = qobject_cast<QAbstractButton*>(&widget)) {
        button->setText(caption);
    } else if (auto* label = qobject_cast<QLabel*>(&widget)) {
        label->setText(caption);
    } else if (auto* group = qobject_cast<QGroupBox*>(&widget)) {
        group->setTitle(caption);
    }
}

void ApplyControl(QWidget& root, QTabWidget* pages, const CaptionEntry& entry) {
    const QString caption = Qt(CaptionText(entry.key));
    const QString hint = Qt(CaptionHint(entry.key));
    const QString name = Name(entry.target);
    if (pages != nullptr) {
        for (int i = 0; i < pages->count(); ++i) {
            if (pages->widget(i)->objectName() == name) {
                pages->setTabText(i, caption);
                pages->setTabToolTip(i, hint);
            }
        }
    }
    for (QWidget* widget : root.findChildren<QWidget*>(name)) {
        SetCaption(*widget, caption);
        SetHint(*widget, hint);
    }
}

// Controls whose texts are process-wide texts of other keys.
struct DerivedText {
    const char* object_name;
    const char* key;
};

constexpr DerivedText kDerivedTexts[] = {
    {"ButtonDeleteEmpty", "sButtonDeleteEmpty"},
    {"CheckBoxDisableOffcutsRack", "sDisableOffcutsRack"},
    {"CheckBoxDisablePartsRack", "sDiablePartsRack"},
    {"ShowOffcuts", "Tab Offcuts"},
    {"ShowLabel", "Part Label Caption"},
    {"ShowLengthXWidth", "Dimension Caption"},
    {"ShowCutSequence", "Cut Sequence Caption"},
    {"RadioGroupLayoutsOrder", "Order of Layouts Caption"},
    {"RadioLayoutsOrderUtilization", "Layout Sheet Utilization Caption"},
    {"RadioLayoutsOrderRawPanel", "Tab Sheets"},
    {"LabelLayoutMaterialType", "Material Type Caption"},
    {"LabelSelectName", "Part Label Caption"},
    {"LabelSelectQty", "Part Qty Caption"},
    {"ButtonImportSheets", "Import Caption"},
    {"ButtonSheetsExportExcel", "Export Caption"},
    {"ButtonPrintLabel", "sPrintLabel"},
};

} // namespace

void ShowCaption(QWidget& widget, const char* key) {
    SetCaption(widget, Qt(CaptionText(key)));
    SetHint(widget, Qt(CaptionHint(key)));
}

void ApplyCaptions(QWidget& root, QTabWidget* pages) {
    const QList<QAction*> actions = root.findChildren<QAction*>();
    for (const CaptionEntry& entry : CaptionEntries()) {
        switch (entry.kind) {
        case CaptionKind::ckControl:
            ApplyControl(root, pages, entry);
            break;
        case CaptionKind::ckMenuItem:
            for (QAction* action : actions) {
                if (action->objectName() == Name(entry.target)) {
                    action->setText(Qt(CaptionText(entry.key)));
                }
            }
            break;
        case CaptionKind::ckToolButton:
            for (QAction* action : actions) {
                if (action->objectName() == Name(entry.target)) {
                    SetHint(*action, Qt(CaptionHint(entry.key)));
                }
            }
            break;
        case CaptionKind::ckText:
        case CaptionKind::ckSeparator:
            break;
        }
    }
    for (const DerivedText& derived : kDerivedTexts) {
        const QString text = Qt(CaptionText(derived.key));
        for (QWidget* widget : root.findChildren<QWidget*>(derived.object_name)) {
            SetCaption(*widget, text);
        }
    }
}

} // namespace kerfline::ui
