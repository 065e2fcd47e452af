#pragma once
// The generic grid report: any grid printed with its window's print layout.
// A window's print button fills FormName, GridName, the grid and the texts of
// this printout, then shows it in the preview.

#include "platform/report/BandReport.h"
#include "platform/report/GridReport.h"

#include <QHash>
#include <QString>

class QWidget;

namespace print
{

class rpt_jbxx
{
public:
    // Selects the window's layout rows and its grid's print columns.
    QString FormName;
    QString GridName;

    // The grid as displayed ("Grid").
    void setGrid(report::TableData grid) { grid_ = std::move(grid); }
    const report::TableData &grid() const { return grid_; }
    // Texts by element key that this printout shows instead of the stored
    // ones, whether or not they could be stored.
    void setTexts(QHash<QString, QString> texts) { texts_ = std::move(texts); }
    // What "打印..." says when no printer is installed.
    void setNoPrinterMessage(const QString &text) { noPrinterMessage_ = text; }

    // One run: reads the layout, the print columns and the company lines and
    // lays the report out. A window without layout rows gets
    // "尚未添加此报表的打印信息，请添加！" and an empty report.
    report::BandReport run(QWidget *messageParent = nullptr);

    // Shows the modal preview with its page and paper tools; returns when it
    // is closed.
    void show(QWidget *parent);

    static constexpr const char *kDesigner = "rpt_jbxx";

private:
    report::GridReportBuilder builder_;
    QString title_; // of the last run, names the PDF file
    report::TableData grid_;
    QHash<QString, QString> texts_;
    QString noPrinterMessage_ = QStringLiteral("您还没有安装打印机！！");
};

} // namespace print
