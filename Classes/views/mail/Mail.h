#pragma once

class ScreenRegistry;

/// Mail and the quick messages.
void registerMail(ScreenRegistry& registry);
