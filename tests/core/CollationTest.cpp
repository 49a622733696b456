#include "core/Collation.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

int utf8(const QString& a, const QString& b) {
    const QByteArray ua = a.toUtf8();
    const QByteArray ub = b.toUtf8();
    return Collation::compareSpanish(ua.constData(), static_cast<int>(ua.size()), ub.constData(),
                                     static_cast<int>(ub.size()));
}

// Names in the order users read them: letters before accents before case,
// "ñ" after "n", then code by code so that the order is total.
TEST(Collation, NamesSortAsUsersReadThem) {
    const QStringList ordered = {
        QString(),
        QStringLiteral(" Z"),
        QStringLiteral("1 A"),
        QStringLiteral("a"),
        QStringLiteral("A"),
        QStringLiteral("á"),
        QStringLiteral("Á"),
        QStringLiteral("ab"),
        QStringLiteral("Ábaco"),
        QStringLiteral("abad"),
        QStringLiteral("nube"),
        QStringLiteral("Nube"),
        QStringLiteral("nz"),
        QStringLiteral("ña"),
        QStringLiteral("Ñandú"),
        QStringLiteral("o"),
        QStringLiteral("ÖGE"),
        QStringLiteral("Ögé"),
        QStringLiteral("z"),
        QStringLiteral("z\U0001F600"),
    };
    for (int i = 0; i < ordered.size(); ++i)
        for (int j = 0; j < ordered.size(); ++j) {
            const int want = i < j ? -1 : (i > j ? 1 : 0);
            const QString& a = ordered[i];
            const QString& b = ordered[j];
            EXPECT_EQ(utf8(a, b), want) << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(Collation::compareSpanish(a, b), want)
                << "texts in memory: " << a.toStdString() << " / " << b.toStdString();
        }
}

// Plain ASCII takes a shorter road; it must give the order of the general one.
TEST(Collation, PlainAsciiAgreesWithTheGeneralOrder) {
    QStringList texts;
    for (const char* t : {"APELLIDO00012 NOMBRE", "apellido00012 nombre", "APELLIDO0001", "Apellido-1",
                          "APELLIDO_1", "apellido~", "[x]", "@", "Zz", "zZ", "ZZ", "zz"})
        texts << QString::fromLatin1(t);
    // Each text beside a copy with an accented letter in front, which the
    // general road reads: the ASCII part must decide alike.
    for (const QString& a : texts)
        for (const QString& b : texts) {
            const int plain = utf8(a, b);
            EXPECT_EQ(utf8(QStringLiteral("é") + a, QStringLiteral("é") + b), plain) << a.toStdString();
            EXPECT_EQ(Collation::compareSpanish(a, b), plain) << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(utf8(b, a), -plain);
        }
    // Broken UTF-8 still orders, byte by byte.
    const char bad[] = {'a', '\xC3'};
    EXPECT_LT(Collation::compareSpanish("a", 1, bad, 2), 0);
    EXPECT_GT(Collation::compareSpanish(bad, 2, "a", 1), 0);
}

// The shortcut for two plain ASCII texts gives the order read through the
// weight tables, for every pair of a table of names: letters, case, digits,
// blanks, punctuation, empty texts, and accented ones beside them.
TEST(Collation, PlainAsciiShortcutGivesTheTablesOrder) {
    const QStringList texts = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("  a"),
        QStringLiteral("a "),
        QStringLiteral("a"),
        QStringLiteral("A"),
        QStringLiteral("aA"),
        QStringLiteral("Aa"),
        QStringLiteral("ab"),
        QStringLiteral("aB"),
        QStringLiteral("b"),
        QStringLiteral("n"),
        QStringLiteral("N"),
        QStringLiteral("nz"),
        QStringLiteral("ña"),
        QStringLiteral("Ña"),
        QStringLiteral("o"),
        QStringLiteral("á"),
        QStringLiteral("Á"),
        QStringLiteral("ab1"),
        QStringLiteral("ab10"),
        QStringLiteral("ab2"),
        QStringLiteral("0"),
        QStringLiteral("9"),
        QStringLiteral("-1"),
        QStringLiteral("a-b"),
        QStringLiteral("a.b"),
        QStringLiteral("a,b"),
        QStringLiteral("a_b"),
        QStringLiteral("a~"),
        QStringLiteral("[a]"),
        QStringLiteral("@"),
        QStringLiteral("Z"),
        QStringLiteral("z"),
        QStringLiteral("zZ"),
        QStringLiteral("GARCIA LOPEZ, JOSE"),
        QStringLiteral("García López, José"),
        QStringLiteral("garcia lopez, jose"),
        QStringLiteral("GARCIA  LOPEZ, JOSE"),
    };
    for (const QString& a : texts)
        for (const QString& b : texts) {
            const QByteArray ua = a.toUtf8();
            const QByteArray ub = b.toUtf8();
            const int la = static_cast<int>(ua.size());
            const int lb = static_cast<int>(ub.size());
            const int general = Collation::compareSpanishGeneral(ua.constData(), la, ub.constData(), lb);
            EXPECT_EQ(Collation::compareSpanish(ua.constData(), la, ub.constData(), lb), general)
                << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(Collation::compareSpanish(a, b), general)
                << a.toStdString() << " / " << b.toStdString();
            EXPECT_EQ(general == 0, a == b)
                << "the order is total: " << a.toStdString() << " / " << b.toStdString();
        }
}

} // namespace
