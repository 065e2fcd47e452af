#include "documents/money/OtherRegister.h"

#include "documents/money/Transfer.h"
#include "shell/WindowRegistry.h"

namespace money
{

void registerOtherWindows(shell::WindowRegistry &registry)
{
    using shell::WindowKind;
    registry.add(QStringLiteral("frmqtgl_cqkgl"), WindowKind::Child, [] { return new frmqtgl_cqkgl; });
    registry.add(QStringLiteral("frmqtgl_cqkd"), WindowKind::Modal, [] { return new frmqtgl_cqkd; });
}

} // namespace money
