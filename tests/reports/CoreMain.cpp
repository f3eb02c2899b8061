#include <QLocale>
#include <gtest/gtest.h>

// Preparation runs headless: no application object at all. The locale is pinned to the shop's.
int main(int argc, char** argv)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
