/*
 * Feeds hand-built translations to ApplyTranslations and checks its two results: the property
 * texts passed to the sink and the current texts of the constants. The two behave differently
 * across calls. Properties are all sent again each time, falling back to their defaults, while a
 * constant the new translations lack keeps the text it had. Null translations reset both.
 */
#include "core/i18n/translatable_properties.h"

#include <gtest/gtest.h>

#include <QMap>

#include "core/errors/app_error.h"
#include "core/i18n/localized_constants.h"

namespace zorvant {
namespace {

class ApplyTranslationsTest : public testing::Test {
protected:
    // The constants' texts outlive a test, so a "Rot" left by one would reach the next in the same
    // process.
    void TearDown() override { LocalizedConstants::resetToDefaults(); }

    // The texts the sink received, by ID; a second text for the same ID is a fault.
    QMap<int, QString> apply(const Translations* translations) {
        QMap<int, QString> received;
        ApplyTranslations(translations, [&](PropertyId property, const QString& text) {
            const int id = static_cast<int>(property);
            EXPECT_FALSE(received.contains(id)) << "ID " << id << " set twice";
            received.insert(id, text);
        });
        return received;
    }

    // Tests compare the whole map, so an ID that is missing or extra fails just as a wrong text
    // does.
    static QMap<int, QString> defaults() {
        return {
            {1, "Zorvant 2.0 - Velmora"},
            {33, QString::fromUtf8("Yardım")},
            {34, QString::fromUtf8("Yardım")},
            {35, "6 Renkli"},
            {36, "5 Renkli"},
            {37, "4 Renkli"},
            {38, QString::fromUtf8("Çıkış")},
            {39, QString::fromUtf8("Hakkında")},
            {40, QString::fromUtf8("Yardım")},
            {41, "Dil"},
            {42, QString::fromUtf8("Pano'ya Yapıştır")},
            {43, QString::fromUtf8("Direnç Değeri Gir")},
            {44, QString::fromUtf8("Direnç Türü")},
            {45, QString::fromUtf8("Sürüm Kontrol")},
            {46, QString::fromUtf8("Panodan Değer Al")},
        };
    }
};

TEST_F(ApplyTranslationsTest, WithoutTranslationsEverythingTakesItsDefault) {
    // Changed first, so that the lookups below prove a reset and not merely untouched defaults.
    LocalizedConstants::setCurrentText("SRenk3", "Red");
    LocalizedConstants::setCurrentText("Eksik", "Missing");
    EXPECT_EQ(apply(nullptr), defaults());
    EXPECT_EQ(LookupConstant("SRenk3"), QString::fromUtf8("Kırmızı"));
    EXPECT_EQ(LookupConstant("Eksik"),
              QString::fromUtf8("Bir ya da daha fazla alanı boş bıraktınız."));
    EXPECT_EQ(DefaultPropertyText(PropertyId::CopyItem), QString::fromUtf8("Pano'ya Yapıştır"));
    // An ID without a default gives an empty string, not an exception.
    EXPECT_EQ(DefaultPropertyText(PropertyId{2}), QString());
}

TEST_F(ApplyTranslationsTest, PropertiesComeFromTheMainWindowSectionOrTheirDefault) {
    Translations first;
    first.sections.insert("tntform1", {{1, "Caption"}, {38, "Exit"}, {39, "About"}});
    // Property 41 must still come out as "Dil", since a section other than the main window's is
    // ignored.
    first.sections.insert("other", {{41, "Language"}});
    QMap<int, QString> expected = defaults();
    expected[1] = "Caption";
    expected[38] = "Exit";
    expected[39] = "About";
    EXPECT_EQ(apply(&first), expected);

    // A property never keeps the text of the language applied before.
    Translations second;
    // Only 38 is given here, so 1 and 39 must go from "Caption" and "About" back to their
    // defaults.
    second.sections.insert("tntform1", {{38, "Beenden"}});
    expected = defaults();
    expected[38] = "Beenden";
    EXPECT_EQ(apply(&second), expected);

    // Without the section every property is still sent, with its default, and the constants are
    // applied all the same.
    Translations withoutSection;
    withoutSection.constants.insert("srenk3", "Rot");
    EXPECT_EQ(apply(&withoutSection), defaults());
    EXPECT_EQ(LookupConstant("SRenk3"), "Rot");
}

TEST_F(ApplyTranslationsTest, ConstantsTheFileLacksKeepTheirCurrentText) {
    Translations english;
    english.constants.insert("srenk3", "Red");
    english.constants.insert("srenk4", "Orange");
    apply(&english);

    Translations german;
    german.constants.insert("srenk3", "Rot");
    // Applying an unknown name passes silently, whereas looking it up throws, as the last check
    // shows.
    german.constants.insert("nosuchconstant", "ignored");
    apply(&german);
    EXPECT_EQ(LookupConstant("SRenk3"), "Rot");
    // Set by the first call and absent from the second, so it stays; SRenk5 was in neither and has
    // its default.
    EXPECT_EQ(LookupConstant("SRenk4"), "Orange");
    EXPECT_EQ(LookupConstant("SRenk5"), QString::fromUtf8("Sarı"));
    EXPECT_THROW(LookupConstant("NoSuchConstant"), AppError);
}

TEST_F(ApplyTranslationsTest, WithoutASinkOnlyTheConstantsChange) {
    Translations t;
    t.constants.insert("dil", "Language");
    // A default-constructed sink has nothing to call, so the properties must be skipped without
    // failing.
    ApplyTranslations(&t, PropertySink());
    EXPECT_EQ(LookupConstant("Dil"), "Language");
}

}  // namespace
}  // namespace zorvant
