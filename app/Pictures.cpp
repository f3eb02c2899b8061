#include "Pictures.h"

// The resource lives in a static library, so the linker would drop its registration unless it is asked for by name.
static void registerPictures() { Q_INIT_RESOURCE(pictures); }

QPixmap picture(const QString& name)
{
    static const bool registered = (registerPictures(), true);
    Q_UNUSED(registered);
    return QPixmap(QStringLiteral(":/pictures/") + name);
}
