/*
 * Checks the table of interface texts through lookup by name, replacement of a text and reset to
 * the Turkish defaults. The texts are reached through static functions and a free lookup function,
 * so the tests share one table within a process. A replacement made with setCurrentText is what
 * LookupConstant returns from then on, until resetToDefaults brings the defaults back. The two
 * report an unknown name differently: lookup throws an AppError, replacement returns false.
 */
#include "core/i18n/localized_constants.h"

#include <gtest/gtest.h>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

class LocalizedConstantsTest : public testing::Test {
protected:
    // Runs after each test, even one that a failed ASSERT left early. Without it, a replaced text
    // such as "Red" for SRenk3 could stay behind and break the check of the defaults when that
    // runs later in the same process.
    void TearDown() override { LocalizedConstants::resetToDefaults(); }
};

TEST_F(LocalizedConstantsTest, EveryConstantHasItsTurkishDefault) {
    // Each row must name a different constant: the size check below counts rows and cannot tell a
    // repeated one from a missing one.
    const struct {
        const char* name;
        // UTF-8, compared as stored: lookup leaves markers such as %1 in place, so they belong to
        // the expected text.
        const char* text;
    } table[] = {
        {"Baslik", "Direnç Değeri Gir"},
        {"deger", "Değer"},
        {"carpan", "Çarpan"},
        {"tol", "Tolerans"},
        {"Yardim14", "İlk kutucuğa 2 haneli direnç değerini giriniz."},
        {"Yardim15", "İlk kutucuğa 3 haneli direnç değerini giriniz."},
        {"Yardim2", "ikinci kutucuktan gerekli çarpan değerini seçiniz."},
        {"Yardim3", "Üçüncü kutucuktan ise tolerans değerini seçiniz."},
        {"Yardim4", "ve son olarak Tamam düğmesini tıklayınız."},
        {"Yardim54",
         "NOT: ilk kutucuğa 2'den az sayıda veri girilmesi durumunda sistem ilk değeri "
         "0 (sıfır) olarak atayacaktır."},
        {"Yardim55",
         "NOT: ilk kutucuğa 3'den az sayıda veri girilmesi durumunda sistem eksik "
         "değer(ler)i 0 (sıfır) olarak atayacaktır."},
        {"Eksik", "Bir ya da daha fazla alanı boş bıraktınız."},
        {"Dil", "Dil"},
        {"guncelleme", "Güncellemeleri açılışta kontrol et"},
        {"YardimYok", "Yardım Dosyası Bulunamadı"},
        {"surumcntrl", "Sürüm Kontrol"},
        {"SRenk1", "Siyah"},
        {"SRenk2", "K.Rengi"},
        {"SRenk3", "Kırmızı"},
        {"SRenk4", "Turuncu"},
        {"SRenk5", "Sarı"},
        {"SRenk6", "Yeşil"},
        {"SRenk7", "Mavi"},
        {"SRenk8", "Mor"},
        {"SRenk9", "Gri"},
        {"SRenk10", "Beyaz"},
        {"SRenk11", "Altın"},
        {"SRenk12", "Gümüş"},
        {"SRenk13", "Renksiz"},
        {"IpucuDeger", "Değer: %1"},
        {"IpucuTolerans", "Tolerans aralığı: %1 … %2"},
        {"IpucuSicaklik", "±%1 ppm/K: kelvin başına %2"},
        {"IpucuSeri", "%1 serisinde standart bir değer"},
        {"IpucuSeriDisi",
         "Standart bir değer değil. En yakın değerler: E24'te %1 ve %2, E96'da %3 ve %4"},
        {"IpucuSifir", "Sıfır ohm: bir köprü direnci"},
        {"YardimProgramYok",
         "Yardım dosyasını açacak bir program bulunamadı. Bir CHM görüntüleyici (örneğin "
         "xchm) kurun."},
        {"BaglantiTR", "Üreticinin ana sayfası"},
        {"BaglantiINT", "Üreticinin uluslararası sayfası"},
        {"BaglantiDilAraci", "Yerelleştirme aracının sayfası"},
        {"BaglantiCeviri", "Çevrimiçi çeviri hizmeti"},
        {"SunucuYok", "Bu sürümde bir güncelleme sunucusu tanımlı değil."},
        {"IpucuTersSeri", "Öbür uçtan: %1, %2 serisinde standart bir değer"},
        {"IpucuTersSeriDisi", "Öbür uçtan: %1, standart bir değer değil"},
        {"IpucuTersYok", "Öbür uçtan okunamaz: %1 %2 olamaz"},
        {"IpucuUcBu",
         "Yalnız bu okunuş standart bir değer: bantlar büyük olasılıkla bu uçtan okunur"},
        {"IpucuUcOburu",
         "Yalnız öbür uçtan okunuş standart bir değer: bantlar büyük olasılıkla öbür uçtan "
         "okunur"},
        {"BantBasamak1", "birinci basamak"},
        {"BantBasamak2", "ikinci basamak"},
        {"BantBasamak3", "üçüncü basamak"},
        {"BantCarpan", "çarpan"},
        {"BantTolerans", "tolerans"},
        {"BantSicaklik", "sıcaklık katsayısı"},
        {"YapistirDegil", "Panodaki metin bir direnç değeri değil: \"%1\""},
        {"YapistirTam", "Bantlar bu değeri tam olarak gösteremez: \"%1\""},
        {"YapistirAralik", "Bantlar %2 ile %3 arasındaki değerleri gösterir: \"%1\""},
        {"HakkindaMetin",
         "Sabit dirençlerin renk kodunu okur: bantları çevirin, değeri, toleransı ve sıcaklık "
         "katsayısını görün; ya da değeri yazın, bantlar ona dönsün. Ücretsizdir: değiştirmeden "
         "ve ücret almadan kopyalayıp dağıtabilirsiniz."},
        {"YapistirCokDeger", "Panodaki metinde birden çok direnç değeri var: \"%1\""},
        {"YapistirAyrac", "Ayırıcı belirsiz: %2 ya da %3? \"%1\""},
        {"YapistirAralikDeger",
         "Okunan değer %4; bantlar %2 ile %3 arasındaki değerleri gösterir: \"%1\""},
        {"YapistirToleransYok", "Tolerans bandında %2 yok: \"%1\""},
        {"YapistirSicaklikYok", "Sıcaklık katsayısı bandında %2 yok: \"%1\""},
        {"YapistirAltiBant",
         "Sıcaklık katsayısını yalnız 6 bant gösterir; 6 bant bu değeri gösteremez: \"%1\""},
        {"IpucuTersAyni", "Öbür uçtan da aynı okunur"},
        {"ErisimBasamak1", "Birinci basamak"},
        {"ErisimBasamak2", "İkinci basamak"},
        {"ErisimBasamak3", "Üçüncü basamak"},
        {"ErisimSicaklik", "Sıcaklık katsayısı"},
        {"ErisimIndir", "İndir"},
        {"ErisimKapat", "Kapat"},
        {"TepsiGoster", "Göster"},
        {"TepsiGizle", "Gizle"},
        {"SayfaYukleniyor", "Sayfa yükleniyor…"},
        {"SayfaGosterilemedi", "Sayfa gösterilemedi."},
    };
    // Ties the rows to the number of constants at compile time: adding or removing a constant does
    // not build until this table follows.
    static_assert(std::size(table) == LocalizedConstants::kCount);
    for (const auto& row : table) {
        EXPECT_EQ(LookupConstant(row.name), QString::fromUtf8(row.text)) << row.name;
    }
}

TEST_F(LocalizedConstantsTest, NamesIgnoreAsciiCase) {
    EXPECT_EQ(LookupConstant("srenk1"), LookupConstant("SRenk1"));
    EXPECT_EQ(LookupConstant("EKSIK"), LookupConstant("Eksik"));
    // Only ASCII letters fold: a dotless or dotted Turkish i is another letter.
    EXPECT_THROW(LookupConstant("eksİk"), AppError);
}

TEST_F(LocalizedConstantsTest, UnknownNameIsAnErrorNamingIt) {
    // Caught by hand because EXPECT_THROW checks the type of the error but not its message.
    try {
        // One past SRenk13, the highest number in that series.
        LookupConstant("SRenk14");
        FAIL() << "no error";
    } catch (const AppError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Constant \"SRenk14\" not found"));
    }
    EXPECT_THROW(LookupConstant(""), AppError);
    // The beginning of thirteen names but itself none: a name has to match in full.
    EXPECT_THROW(LookupConstant("SRenk"), AppError);
}

TEST_F(LocalizedConstantsTest, TranslationsReplaceTheCurrentTextUntilReset) {
    // Set under the lower-case spelling, which is how ParseLanguageData stores constant names, and
    // read back below under the mixed-case one: both must reach the same entry.
    ASSERT_TRUE(LocalizedConstants::setCurrentText("srenk3", QStringLiteral("Red")));
    EXPECT_EQ(LookupConstant("SRenk3"), QStringLiteral("Red"));
    // A neighbouring entry keeps its default, so the replacement touched one text only.
    EXPECT_EQ(LookupConstant("SRenk2"), QStringLiteral("K.Rengi"));
    // The table gains no entries.
    EXPECT_FALSE(LocalizedConstants::setCurrentText("NewName", QStringLiteral("x")));
    // The refused name left nothing behind: looking it up is still an error.
    EXPECT_THROW(LookupConstant("NewName"), AppError);

    // Called here although TearDown does it too, because the return from "Red" to the default is
    // itself under test.
    LocalizedConstants::resetToDefaults();
    EXPECT_EQ(LookupConstant("SRenk3"), QString::fromUtf8("Kırmızı"));
}

}  // namespace
}  // namespace zorvant
