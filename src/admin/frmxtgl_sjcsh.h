#pragma once
// "数据初始化": clears documents and balances and the ticked master data,
// back to the state before go-live.

#include "admin/AdminUi.h"

#include <QString>
#include <map>

class QCheckBox;
class QPushButton;

class frmxtgl_sjcsh : public admin::AdminDialog
{
    Q_OBJECT
public:
    explicit frmxtgl_sjcsh(QWidget *parent = nullptr);

    // Row 1 and 2: the user may clear them.
    QCheckBox *chkspxx, *chkhswp, *chkckxx, *chkkh, *chkgys, *chkyhzh, *chkygxx, *chkfjfy;
    // Rows 3 to 5: always ticked and disabled.
    QCheckBox *chkqcxx;
    QPushButton *cmdqd, *cmdtc;
    QCheckBox *box(const QString &name) const;

    void cmdqd_Click();
    void cmdtc_Click();

private:
    std::map<QString, QCheckBox *> boxes_;
};
