// Every picker as a user sees it in the program's font: each control whole,
// inside the window and apart from the others.

#include "PickerFixture.h"

#include "pickers/PartnerPicker.h"
#include "pickers/PricePicker.h"
#include "pickers/frmxz_lb.h"
#include "pickers/frmxz_sp.h"
#include "pickers/frmxz_wldw.h"
#include "pickers/frmxz_wp.h"
#include "platform/ui/Desktop.h"
#include "support/ScreenCheck.h"

#include <QApplication>
#include <functional>
#include <memory>

using namespace pickers;

namespace {

class PickerScreenTest : public pickertest::PickerFixture {
protected:
    void SetUp() override
    {
        PickerFixture::SetUp();
        font_ = QApplication::font();
        QApplication::setFont(ui::programFont());
    }
    void TearDown() override
    {
        QApplication::setFont(font_);
        PickerFixture::TearDown();
    }
    QFont font_;
};

// The price pickers' boxes are as wide as the widest amount; in a window of
// its design size they covered the captions of the options beside them.
TEST_F(PickerScreenTest, APickerTooSmallForItsControlsGrowsInsteadOfCuttingOrCoveringThem)
{
    const struct {
        const char *name;
        std::function<QDialog *()> make;
    } pickersShown[] = {
        {"frmxz_jjjg", [] { return new frmxz_jjjg; }},
        {"frmxz_sjjg", [] { return new frmxz_sjjg; }},
        {"frmxz_lb", [] {
             auto *w = new frmxz_lb;
             w->bz = QStringLiteral("sp");
             return w;
         }},
        {"frmxz_sp", [] { return new frmxz_sp; }},
        {"frmxz_gys", [] { return new frmxz_gys; }},
        {"frmxz_kh", [] { return new frmxz_kh; }},
        {"frmxz_wldw", [] { return new frmxz_wldw; }},
        {"frmxz_wp", [] { return new frmxz_wp; }},
    };
    for (const auto &p : pickersShown) {
        SCOPED_TRACE(p.name);
        std::unique_ptr<QDialog> w(p.make());
        w->show();
        QApplication::setActiveWindow(w.get());
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        for (const screencheck::Fault &f : screencheck::check(w.get(), false))
            ADD_FAILURE() << screencheck::checkName(f.check) << " " << f.control.toStdString() << ": "
                          << f.detail.toStdString();
    }
}

} // namespace
