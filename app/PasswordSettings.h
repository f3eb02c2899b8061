#pragma once

#include "Settings.h"

#include <QString>

// What is wrong with the roles' password settings, as one message naming each variable (or the settings file's key) at
// fault; empty when both can be used. An empty hash is sound: it disables that role's login. Anything else must be a
// libsodium Argon2id string whose cost lies between libsodium's interactive and sensitive limits: a weaker one is too
// easy to guess, a costlier one freezes every "Войти" for seconds or exhausts the memory.
QString passwordSettingsProblem(const Roles& roles);
