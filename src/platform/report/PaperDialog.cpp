/*
 * Builds a form from a page layout and reads a new layout back from its widgets. The constructor
 * fills in paper, orientation and margins, choose runs the dialog modally, and chosenLayout turns
 * the state of the widgets into the result. The combo box and papers_ run in parallel: entry i of
 * one describes entry i of the other, so any change to one must be made to the other.
 */
#include "platform/report/PaperDialog.h"

#include "platform/ui/Dialogs.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace report
{
namespace
{
// The range is set before the value because a spin box clips to the range it has at that moment,
// and its default ends below 100. One decimal is kept, so a margin of 12.34 mm reads back as 12.3.
QDoubleSpinBox *marginBox(QWidget *parent, double mm, const char *name)
{
    auto *b = new QDoubleSpinBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setDecimals(1);
    b->setRange(0, 200);
    b->setSuffix(QStringLiteral(" 毫米"));
    b->setValue(mm);
    return b;
}
} // namespace

// The widgets are children of the dialog, directly or through the group boxes whose layouts take
// them over, so Qt deletes them with it.
PaperDialog::PaperDialog(const QPageLayout &current, std::vector<Paper> papers, QWidget *parent)
    : QDialog(parent), papers_(std::move(papers)), current_(current)
{
    setWindowTitle(QStringLiteral("纸张选择"));
    cmbPaper = new QComboBox(this);
    cmbPaper->setObjectName(QStringLiteral("cmbPaper"));
    int selected = -1;
    for (size_t i = 0; i < papers_.size(); ++i) {
        const QSizeF mm = papers_[i].size.size(QPageSize::Millimeter);
        // Sizes are shown in whole millimetres, as in "A4 (210 × 297 毫米)"; the paper code goes
        // along as item data.
        cmbPaper->addItem(QStringLiteral("%1 (%2 × %3 毫米)")
                              .arg(papers_[i].name)
                              .arg(mm.width(), 0, 'f', 0)
                              .arg(mm.height(), 0, 'f', 0),
                          papers_[i].code);
        // Compares dimensions and ignores names; the first match is kept when several papers have
        // the same size.
        if (selected < 0 && papers_[i].size.isEquivalentTo(current.pageSize()))
            selected = int(i);
    }
    // Also reached with an empty paper list, so the combo box has at least one entry and the
    // current sheet can be kept by pressing OK.
    if (selected < 0) { // a size of its own: offered as it is
        const QSizeF mm = current.pageSize().size(QPageSize::Millimeter);
        // 256 is the code that setupOf gives a size without a code. Appending to both lists keeps
        // their indexes equal.
        papers_.push_back({256, current.pageSize().name(), current.pageSize()});
        cmbPaper->addItem(QStringLiteral("%1 (%2 × %3 毫米)")
                              .arg(current.pageSize().name())
                              .arg(mm.width(), 0, 'f', 0)
                              .arg(mm.height(), 0, 'f', 0),
                          256);
        selected = int(papers_.size()) - 1;
    }
    cmbPaper->setCurrentIndex(selected);

    optPortrait = new QRadioButton(QStringLiteral("纵向"), this);
    optPortrait->setObjectName(QStringLiteral("optPortrait"));
    optLandscape = new QRadioButton(QStringLiteral("横向"), this);
    optLandscape->setObjectName(QStringLiteral("optLandscape"));
    (current.orientation() == QPageLayout::Landscape ? optLandscape : optPortrait)->setChecked(true);

    // Asked for in millimetres whatever unit the layout uses, to match the spin boxes.
    const QMarginsF m = current.margins(QPageLayout::Millimeter);
    txtTop = marginBox(this, m.top(), "txtTop");
    txtBottom = marginBox(this, m.bottom(), "txtBottom");
    txtLeft = marginBox(this, m.left(), "txtLeft");
    txtRight = marginBox(this, m.right(), "txtRight");

    auto *paperBox = new QGroupBox(QStringLiteral("纸张"), this);
    auto *paperLayout = new QFormLayout(paperBox);
    paperLayout->addRow(QStringLiteral("纸张大小："), cmbPaper);
    auto *orient = new QHBoxLayout;
    orient->addWidget(optPortrait);
    orient->addWidget(optLandscape);
    orient->addStretch();
    paperLayout->addRow(QStringLiteral("方向："), orient);

    auto *marginGroup = new QGroupBox(QStringLiteral("页边距"), this);
    auto *marginLayout = new QFormLayout(marginGroup);
    marginLayout->addRow(QStringLiteral("上："), txtTop);
    marginLayout->addRow(QStringLiteral("下："), txtBottom);
    marginLayout->addRow(QStringLiteral("左："), txtLeft);
    marginLayout->addRow(QStringLiteral("右："), txtRight);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("确定(&O)"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("cmdqd"));
    QPushButton *cancel = buttons->addButton(QStringLiteral("取消(&X)"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cmdqx"));
    // The roles given to the buttons above decide which signal each one raises; accept and reject
    // then set the result that choose tests.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *box = new QVBoxLayout(this);
    box->addWidget(paperBox);
    box->addWidget(marginGroup);
    box->addWidget(buttons);
}

QPageLayout PaperDialog::chosenLayout() const
{
    const int i = cmbPaper->currentIndex();
    // The paper is taken by index rather than by code, since codes need not be unique here. An
    // index outside the list, such as -1 for no selection, keeps the current size.
    const QPageSize size = i >= 0 && i < int(papers_.size()) ? papers_[size_t(i)].size : current_.pageSize();
    // QMarginsF takes left, top, right, bottom, which is not the order of the fields on the form.
    const QMarginsF mm(txtLeft->value(), txtTop->value(), txtRight->value(), txtBottom->value());
    // Built from scratch, so minimum margins held by current_ are not carried over. One button is
    // enough to read, as the two exclude each other.
    return QPageLayout(size, optLandscape->isChecked() ? QPageLayout::Landscape : QPageLayout::Portrait, mm,
                       QPageLayout::Millimeter);
}

std::optional<QPageLayout> PaperDialog::choose(QWidget *parent, const QPageLayout &current,
                                               const std::vector<Paper> &papers)
{
    PaperDialog dialog(current, papers, parent);
    // Closing the window counts as cancelling, because every result but Accepted gives no layout.
    if (ui::execModal(&dialog) != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosenLayout();
}

} // namespace report
