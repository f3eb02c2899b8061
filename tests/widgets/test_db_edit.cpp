#include "WidgetFixture.h"
