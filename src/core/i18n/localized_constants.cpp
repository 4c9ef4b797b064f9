#include "core/i18n/localized_constants.h"

#include <algorithm>
#include <array>

#include "core/errors/app_error.h"
#include "core/text/ascii_text.h"

namespace zorvant {
namespace {

struct ConstantDefault {
    std::string_view name;
    const char* text;  // UTF-8
};

constexpr std::array<ConstantDefault, LocalizedConstants::kCount> kDefaults{{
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
     "NOT: ilk kutucuğa 2'den az sayıda veri girilmesi durumunda sistem ilk değeri 0 "
     "(sıfır) olarak atayacaktır."},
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
    // What the readout's tooltip says.
    {"IpucuDeger", "Değer: %1"},
    {"IpucuTolerans", "Tolerans aralığı: %1 … %2"},
    {"IpucuSicaklik", "±%1 ppm/K: kelvin başına %2"},
    {"IpucuSeri", "%1 serisinde standart bir değer"},
    {"IpucuSeriDisi",
     "Standart bir değer değil. En yakın değerler: E24'te %1 ve %2, E96'da %3 ve %4"},
    {"IpucuSifir", "Sıfır ohm: bir köprü direnci"},
    // The help command, when the desktop has no viewer for the help book.
    {"YardimProgramYok",
     "Yardım dosyasını açacak bir program bulunamadı. Bir CHM görüntüleyici (örneğin xchm) "
     "kurun."},
    // What a screen reader says for the about window's links.
    {"BaglantiTR", "Üreticinin ana sayfası"},
    {"BaglantiINT", "Üreticinin uluslararası sayfası"},
    {"BaglantiDilAraci", "Yerelleştirme aracının sayfası"},
    {"BaglantiCeviri", "Çevrimiçi çeviri hizmeti"},
    // The update window's page in a build that knows no update server.
    {"SunucuYok", "Bu sürümde bir güncelleme sunucusu tanımlı değil."},
    // The reading from the other end, in the same tooltip.
    {"IpucuTersSeri", "Öbür uçtan: %1, %2 serisinde standart bir değer"},
    {"IpucuTersSeriDisi", "Öbür uçtan: %1, standart bir değer değil"},
    {"IpucuTersYok", "Öbür uçtan okunamaz: %1 %2 olamaz"},
    {"IpucuUcBu", "Yalnız bu okunuş standart bir değer: bantlar büyük olasılıkla bu uçtan okunur"},
    {"IpucuUcOburu",
     "Yalnız öbür uçtan okunuş standart bir değer: bantlar büyük olasılıkla öbür uçtan okunur"},
    // The roles of the bands, as IpucuTersYok puts them after "cannot be" (its %2).
    {"BantBasamak1", "birinci basamak"},
    {"BantBasamak2", "ikinci basamak"},
    {"BantBasamak3", "üçüncü basamak"},
    {"BantCarpan", "çarpan"},
    {"BantTolerans", "tolerans"},
    {"BantSicaklik", "sıcaklık katsayısı"},
    // Why a pasted text moves no band; %1 is the text.
    {"YapistirDegil", "Panodaki metin bir direnç değeri değil: \"%1\""},
    {"YapistirTam", "Bantlar bu değeri tam olarak gösteremez: \"%1\""},
    {"YapistirAralik", "Bantlar %2 ile %3 arasındaki değerleri gösterir: \"%1\""},
}};

int IndexOf(std::string_view name) {
    for (int i = 0; i < LocalizedConstants::kCount; ++i) {
        if (EqualsIgnoringAsciiCase(kDefaults[i].name, name)) return i;
    }
    return -1;
}

std::array<QString, LocalizedConstants::kCount>& CurrentTexts() {
    static std::array<QString, LocalizedConstants::kCount> texts = [] {
        std::array<QString, LocalizedConstants::kCount> t;
        for (int i = 0; i < LocalizedConstants::kCount; ++i)
            t[i] = QString::fromUtf8(kDefaults[i].text);
        return t;
    }();
    return texts;
}

}  // namespace

QString LookupConstant(std::string_view name) {
    const int index = IndexOf(name);
    if (index < 0) {
        throw AppError(QStringLiteral("Constant \"%1\" not found").arg(Latin1(name)));
    }
    return CurrentTexts()[index];
}

bool LocalizedConstants::setCurrentText(std::string_view name, const QString& text) {
    const int index = IndexOf(name);
    if (index < 0) return false;
    CurrentTexts()[index] = text;
    return true;
}

void LocalizedConstants::resetToDefaults() {
    for (int i = 0; i < kCount; ++i) CurrentTexts()[i] = QString::fromUtf8(kDefaults[i].text);
}

}  // namespace zorvant
