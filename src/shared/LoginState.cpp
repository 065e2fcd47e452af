/*
 * Resetting assigns into the one static object, so held references stay valid.
 */
#include "shared/LoginState.h"

LoginState &loginState()
{
    static LoginState state;
    return state;
}

void resetLoginState()
{
    loginState() = LoginState();
}
