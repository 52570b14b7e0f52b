#pragma once

#include "engine/view/TextInput.h"

/// Sets the device's keyboard for the edit box that takes the focus, before it opens: the web view's activity gets
/// "setKeyboardSettings(II)V" with the input flag (0 plain, 1 password, 2 sensitive) and the return key's kind (0
/// default, 1 done, 2 send, 3 search, 4 go). Nothing without the virtual machine: the desktop's keyboard has no such
/// settings.
void setDeviceKeyboard(const engine::KeyboardSettings& settings);
