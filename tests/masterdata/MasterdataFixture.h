#pragma once
// A logged-in administrator on a fresh database whose cash account is row 1,
// and small helpers to read a list's grid by column key.

#include "platform/db/Database.h"
#include "platform/grid/FlexGrid.h"
#include "platform/ui/Dialogs.h"
#include "shared/Glmk.h"
#include "shared/LoginState.h"
#include "support/TestEnv.h"

#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>

class MasterdataTest : public testenv::DataFixture
{
public:
    static qint64 insert(const QString &sql, const QVariantList &params = {})
    {
        auto conn = db::Connection::open(glmk::DataConnString());
        conn->exec(sql, params);
        return conn->lastInsertId();
    }

protected:
    void SetUp() override
    {
        DataFixture::SetUp();
        loginAs();
        loginState().CashAccountId = 1;
    }

    static QStringList column(const ui::FlexGrid *grid, const QString &key)
    {
        QStringList out;
        const int c = grid->colIndex(key);
        for (int r = 1; r < grid->rows(); ++r)
            out << grid->textMatrix(r, c);
        return out;
    }

    static QStringList rowNumbers(const ui::FlexGrid *grid)
    {
        QStringList out;
        for (int r = 1; r < grid->rows(); ++r)
            out << grid->textMatrix(r, 0);
        return out;
    }

    static QStringList messageTexts()
    {
        QStringList out;
        for (const auto &m : ui::testing::messages())
            out << m.text;
        return out;
    }

    // Answers the next modal dialog with `fill`, which drives the dialog
    // (of type D) as a user would.
    template <class D> static void onModal(std::function<void(D *)> fill)
    {
        ui::testing::queueModal([fill](QDialog *d) {
            auto *dialog = qobject_cast<D *>(d);
            EXPECT_NE(dialog, nullptr) << "unexpected dialog " << d->metaObject()->className();
            if (dialog)
                fill(dialog);
            return int(QDialog::Rejected);
        });
    }
};
