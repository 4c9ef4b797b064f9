/*
 * Keeps the program's localized texts in two parallel arrays: a constant table of built-in names
 * and Turkish texts, and a changeable array of the texts now in force. The numeric value of a
 * Constant is the index into both. Lookups by name search the table for the index, lookups by
 * Constant use it directly, and both read the current array. Setting a text replaces one slot and
 * leaves the others alone, so going from one language to another needs a reset first; otherwise
 * constants that the new language lacks keep the previous language's text.
 */
#include "core/i18n/localized_constants.h"

#include <algorithm>
#include <array>

#include "core/errors/app_error.h"
#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

// One row of the built-in table. The row's position, not its id, is what lookups use.
struct ConstantDefault {
    // Read only by the compile-time order check below.
    Constant id;
    // Searched without regard to ASCII case, first match first. A new name must therefore differ
    // from the others in more than case, or its row is never found by name; nothing checks this at
    // compile time.
    std::string_view name;  // as language files name it
    // Decoded with fromUtf8 wherever it is copied into the current texts. Markers such as %1 stay
    // in the text and are returned unfilled.
    const char* text;       // UTF-8
};

// In the order of Constant.
constexpr std::array<ConstantDefault, LocalizedConstants::kCount> kDefaults{{
    {Constant::ValueEntryInstruction, "Baslik", "Direnç Değeri Gir"},
    {Constant::ValueHeader, "deger", "Değer"},
    {Constant::MultiplierHeader, "carpan", "Çarpan"},
    {Constant::ToleranceHeader, "tol", "Tolerans"},
    {Constant::EntryHelpTwoDigits, "Yardim14", "İlk kutucuğa 2 haneli direnç değerini giriniz."},
    {Constant::EntryHelpThreeDigits, "Yardim15", "İlk kutucuğa 3 haneli direnç değerini giriniz."},
    {Constant::EntryHelpMultiplier, "Yardim2",
     "ikinci kutucuktan gerekli çarpan değerini seçiniz."},
    {Constant::EntryHelpTolerance, "Yardim3", "Üçüncü kutucuktan ise tolerans değerini seçiniz."},
    {Constant::EntryHelpOk, "Yardim4", "ve son olarak Tamam düğmesini tıklayınız."},
    {Constant::EntryHelpFewerThanTwoDigits, "Yardim54",
     "NOT: ilk kutucuğa 2'den az sayıda veri girilmesi durumunda sistem ilk değeri 0 "
     "(sıfır) olarak atayacaktır."},
    {Constant::EntryHelpFewerThanThreeDigits, "Yardim55",
     "NOT: ilk kutucuğa 3'den az sayıda veri girilmesi durumunda sistem eksik "
     "değer(ler)i 0 (sıfır) olarak atayacaktır."},
    {Constant::EmptyField, "Eksik", "Bir ya da daha fazla alanı boş bıraktınız."},
    {Constant::LanguageInstruction, "Dil", "Dil"},
    {Constant::CheckAtStart, "guncelleme", "Güncellemeleri açılışta kontrol et"},
    {Constant::HelpFileMissing, "YardimYok", "Yardım Dosyası Bulunamadı"},
    {Constant::ReleaseCheckCaption, "surumcntrl", "Sürüm Kontrol"},
    {Constant::ColourBlack, "SRenk1", "Siyah"},
    {Constant::ColourBrown, "SRenk2", "K.Rengi"},
    {Constant::ColourRed, "SRenk3", "Kırmızı"},
    {Constant::ColourOrange, "SRenk4", "Turuncu"},
    {Constant::ColourYellow, "SRenk5", "Sarı"},
    {Constant::ColourGreen, "SRenk6", "Yeşil"},
    {Constant::ColourBlue, "SRenk7", "Mavi"},
    {Constant::ColourViolet, "SRenk8", "Mor"},
    {Constant::ColourGrey, "SRenk9", "Gri"},
    {Constant::ColourWhite, "SRenk10", "Beyaz"},
    {Constant::ColourGold, "SRenk11", "Altın"},
    {Constant::ColourSilver, "SRenk12", "Gümüş"},
    {Constant::ColourNone, "SRenk13", "Renksiz"},
    // What the readout's tooltip says.
    {Constant::DetailsValue, "IpucuDeger", "Değer: %1"},
    {Constant::DetailsToleranceRange, "IpucuTolerans", "Tolerans aralığı: %1 … %2"},
    {Constant::DetailsTempCo, "IpucuSicaklik", "±%1 ppm/K: kelvin başına %2"},
    {Constant::DetailsInSeries, "IpucuSeri", "%1 serisinde standart bir değer"},
    {Constant::DetailsOutsideSeries, "IpucuSeriDisi",
     "Standart bir değer değil. En yakın değerler: E24'te %1 ve %2, E96'da %3 ve %4"},
    {Constant::DetailsZeroOhm, "IpucuSifir", "Sıfır ohm: bir köprü direnci"},
    // The help command, when the desktop has no viewer for the help book.
    {Constant::NoHelpViewer, "YardimProgramYok",
     "Yardım dosyasını açacak bir program bulunamadı. Bir CHM görüntüleyici (örneğin xchm) "
     "kurun."},
    // What a screen reader says for the about window's links.
    {Constant::LinkMakerHome, "BaglantiTR", "Üreticinin ana sayfası"},
    {Constant::LinkMakerInternational, "BaglantiINT", "Üreticinin uluslararası sayfası"},
    {Constant::LinkToolkit, "BaglantiDilAraci", "Yerelleştirme aracının sayfası"},
    {Constant::LinkTranslation, "BaglantiCeviri", "Çevrimiçi çeviri hizmeti"},
    // The update window's page in a build that knows no update server.
    {Constant::NoUpdateServer, "SunucuYok", "Bu sürümde bir güncelleme sunucusu tanımlı değil."},
    // The reading from the other end, in the same tooltip.
    {Constant::ReversedInSeries, "IpucuTersSeri",
     "Öbür uçtan: %1, %2 serisinde standart bir değer"},
    {Constant::ReversedOutsideSeries, "IpucuTersSeriDisi",
     "Öbür uçtan: %1, standart bir değer değil"},
    {Constant::ReversedUnreadable, "IpucuTersYok", "Öbür uçtan okunamaz: %1 %2 olamaz"},
    {Constant::OnlyThisEndStandard, "IpucuUcBu",
     "Yalnız bu okunuş standart bir değer: bantlar büyük olasılıkla bu uçtan okunur"},
    {Constant::OnlyOtherEndStandard, "IpucuUcOburu",
     "Yalnız öbür uçtan okunuş standart bir değer: bantlar büyük olasılıkla öbür uçtan okunur"},
    // The roles of the bands, as IpucuTersYok puts them after "cannot be" (its %2).
    {Constant::RoleFirstDigit, "BantBasamak1", "birinci basamak"},
    {Constant::RoleSecondDigit, "BantBasamak2", "ikinci basamak"},
    {Constant::RoleThirdDigit, "BantBasamak3", "üçüncü basamak"},
    {Constant::RoleMultiplier, "BantCarpan", "çarpan"},
    {Constant::RoleTolerance, "BantTolerans", "tolerans"},
    {Constant::RoleTempCo, "BantSicaklik", "sıcaklık katsayısı"},
    // Why a pasted text moves no band; %1 is the text.
    {Constant::PasteNotAValue, "YapistirDegil", "Panodaki metin bir direnç değeri değil: \"%1\""},
    {Constant::PasteNotExact, "YapistirTam", "Bantlar bu değeri tam olarak gösteremez: \"%1\""},
    {Constant::PasteOutOfRange, "YapistirAralik",
     "Bantlar %2 ile %3 arasındaki değerleri gösterir: \"%1\""},
    // The about window's paragraph on what the program is for and on what terms it may be copied.
    {Constant::AboutParagraph, "HakkindaMetin",
     "Sabit dirençlerin renk kodunu okur: bantları çevirin, değeri, toleransı ve sıcaklık "
     "katsayısını görün; ya da değeri yazın, bantlar ona dönsün. Ücretsizdir: değiştirmeden ve "
     "ücret almadan kopyalayıp dağıtabilirsiniz."},
    // More reasons a pasted text moves no band (%1 the text), and the tooltip's words on bands that
    // read the same from both ends.
    {Constant::PasteSeveralValues, "YapistirCokDeger",
     "Panodaki metinde birden çok direnç değeri var: \"%1\""},
    {Constant::PasteAmbiguousSeparator, "YapistirAyrac", "Ayırıcı belirsiz: %2 ya da %3? \"%1\""},
    {Constant::PasteOutOfRangeRead, "YapistirAralikDeger",
     "Okunan değer %4; bantlar %2 ile %3 arasındaki değerleri gösterir: \"%1\""},
    {Constant::PasteToleranceNoBandHas, "YapistirToleransYok", "Tolerans bandında %2 yok: \"%1\""},
    {Constant::PasteTempCoNoBandHas, "YapistirSicaklikYok",
     "Sıcaklık katsayısı bandında %2 yok: \"%1\""},
    {Constant::PasteTempCoNeedsSixBands, "YapistirAltiBant",
     "Sıcaklık katsayısını yalnız 6 bant gösterir; 6 bant bu değeri gösteremez: \"%1\""},
    {Constant::ReversedSame, "IpucuTersAyni", "Öbür uçtan da aynı okunur"},
    // What a screen reader calls the digit and temperature-coefficient bands and the update
    // window's picture buttons.
    {Constant::BandNameFirstDigit, "ErisimBasamak1", "Birinci basamak"},
    {Constant::BandNameSecondDigit, "ErisimBasamak2", "İkinci basamak"},
    {Constant::BandNameThirdDigit, "ErisimBasamak3", "Üçüncü basamak"},
    {Constant::BandNameTempCo, "ErisimSicaklik", "Sıcaklık katsayısı"},
    {Constant::DownloadButtonName, "ErisimIndir", "İndir"},
    {Constant::CloseButtonName, "ErisimKapat", "Kapat"},
    // The tray icon's menu: brings the window back, or hides it in the tray.
    {Constant::TrayShow, "TepsiGoster", "Göster"},
    {Constant::TrayHide, "TepsiGizle", "Gizle"},
    {Constant::PageLoading, "SayfaYukleniyor", "Sayfa yükleniyor…"},
    {Constant::PageNotShown, "SayfaGosterilemedi", "Sayfa gösterilemedi."},
}};

// Checks that row i carries the Constant with value i. A row left out in the middle shifts the
// later ones and fails at the first of them. One left out at the end leaves a zeroed element,
// whose id is Constant(0) and so does not match its index either.
constexpr bool InTheOrderOfConstant() {
    for (int i = 0; i < LocalizedConstants::kCount; ++i) {
        if (kDefaults[i].id != Constant(i)) return false;
    }
    return true;
}
// Without this check a misplaced row would still compile, and LookupConstant and ConstantName
// would return another constant's text or name.
static_assert(InTheOrderOfConstant());

// The table index of a name, or -1 when no row has it. "DEGER" gives 1, the row of ValueHeader.
// The search is linear, while a Constant needs none.
int IndexOf(std::string_view name) {
    for (int i = 0; i < LocalizedConstants::kCount; ++i) {
        if (EqualsIgnoringAsciiCase(kDefaults[i].name, name)) return i;
    }
    return -1;
}

// The texts now in force, as a reference to the one shared array: the setters write through it and
// the lookups read through it. No lock guards it, so changes must not run at the same time as
// other uses.
std::array<QString, LocalizedConstants::kCount>& CurrentTexts() {
    // Filled on the first call, not at program start, so even a lookup made while another file's
    // static objects are being built finds the default texts in place.
    static std::array<QString, LocalizedConstants::kCount> texts = [] {
        std::array<QString, LocalizedConstants::kCount> t;
        for (int i = 0; i < LocalizedConstants::kCount; ++i)
            t[i] = QString::fromUtf8(kDefaults[i].text);
        return t;
    }();
    return texts;
}

}  // namespace

// Takes the name in any ASCII case. An unknown name throws instead of giving an empty text, so a
// mistyped name shows up at once.
QString LookupConstant(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        throw AppError(QStringLiteral("Constant \"%1\" not found").arg(Latin1(name)));
    }
    // Returned by value: a string handed out earlier keeps its old text after a language change,
    // and whoever shows it has to look it up again.
    return CurrentTexts()[index];
}

// Does no range check, so the argument must be a real Constant below kCount. The order check on
// the table is what makes the cast a correct index.
QString LookupConstant(Constant constant) {
    return CurrentTexts()[static_cast<int>(constant)];
}

// Gives the name as spelled in the table, whatever language is active. The view points at a string
// literal and stays valid for the whole run.
std::string_view ConstantName(Constant constant) {
    return kDefaults[static_cast<int>(constant)].name;
}

// Replaces one current text; the built-in one stays in the table for a later reset. After
// setCurrentText("DEGER", "Value"), slot 1 holds "Value", and LookupConstant returns it for
// "deger" and for Constant::ValueHeader alike.
bool LocalizedConstants::setCurrentText(std::string_view name, const QString& text) {
    const int index = IndexOf(name);
    // An unknown name is reported by the result and changes nothing, unlike in LookupConstant,
    // which throws.
    if (index < 0) return false;
    // Stored as given: an empty text is kept as empty and does not bring back the default.
    CurrentTexts()[index] = text;
    return true;
}

// Overwrites every slot, so no text set earlier survives, and calling it twice does no harm. Texts
// of a new language must be set after it, not before.
void LocalizedConstants::resetToDefaults() {
    for (int i = 0; i < kCount; ++i) CurrentTexts()[i] = QString::fromUtf8(kDefaults[i].text);
}

}  // namespace zorvant
