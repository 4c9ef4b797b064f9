#include "core/i18n/ansi_code_page.h"

#include <langinfo.h>
#include <unicode/ucnv.h>

#include <array>
#include <limits>
#include <memory>

#include "core/errors/app_error.h"

namespace zorvant {
namespace {

// A Windows language ID is a primary language (low 10 bits) and a sublanguage (high 6 bits).
// ICU maps language IDs to locales but has no table of their ANSI code pages, so the ones that
// differ from 1252 are listed here. Rows are tried in order: sublanguage rows before the row that
// covers the rest of their primary language.
constexpr int kAnySublanguage = -1;
constexpr int kWesternCodePage = 1252;

struct CodePageRow {
    int primary;
    int sublanguage;
    int codePage;
};

constexpr std::array kCodePages = std::to_array<CodePageRow>({
    // Languages written in both scripts: the Cyrillic variants first (a country's, then the
    // script's own ID for any country).
    {0x1A, 0x03, 1251},             // Serbian, Cyrillic (Serbia and Montenegro)
    {0x1A, 0x07, 1251},             // Serbian, Cyrillic (Bosnia and Herzegovina)
    {0x1A, 0x08, 1251},             // Bosnian, Cyrillic
    {0x1A, 0x0A, 1251},             // Serbian, Cyrillic (Serbia)
    {0x1A, 0x0C, 1251},             // Serbian, Cyrillic (Montenegro)
    {0x1A, 0x19, 1251},             // Bosnian, Cyrillic
    {0x1A, 0x1B, 1251},             // Serbian, Cyrillic
    {0x1A, kAnySublanguage, 1250},  // Croatian, Serbian and Bosnian in Latin script
    {0x2C, 0x02, 1251},             // Azerbaijani, Cyrillic (Azerbaijan)
    {0x2C, 0x1D, 1251},             // Azerbaijani, Cyrillic
    {0x2C, kAnySublanguage, 1254},  // Azerbaijani, Latin
    {0x43, 0x02, 1251},             // Uzbek, Cyrillic (Uzbekistan)
    {0x43, 0x1E, 1251},             // Uzbek, Cyrillic
    {0x43, kAnySublanguage, 1254},  // Uzbek, Latin
    {0x50, 0x02, kNoCodePage},      // Mongolian, traditional script (China)
    {0x50, 0x03, kNoCodePage},      // Mongolian, traditional script (Mongolia)
    {0x50, 0x1F, kNoCodePage},      // Mongolian, traditional script
    {0x50, kAnySublanguage, 1251},  // Mongolian, Cyrillic
    // Arabic script where the language has another too: Punjabi in Pakistan and the script's
    // own ID; Sindhi everywhere but in India (Devanagari); Tamazight in Morocco.
    {0x46, 0x02, 1256},
    {0x46, 0x1F, 1256},
    {0x46, kAnySublanguage, kNoCodePage},
    {0x59, 0x01, kNoCodePage},
    {0x59, kAnySublanguage, 1256},
    {0x5F, 0x01, 1256},
    // Tamazight in Tifinagh and Inuktitut in syllabics: Unicode only; both in Latin script are
    // Western.
    {0x5F, 0x04, kNoCodePage},
    {0x5F, 0x1E, kNoCodePage},
    {0x5D, 0x01, kNoCodePage},
    {0x5D, 0x1E, kNoCodePage},
    // Chinese: traditional script in Taiwan, Hong Kong, Macao and the neutral zh-Hant.
    {0x04, 0x01, 950},
    {0x04, 0x03, 950},
    {0x04, 0x05, 950},
    {0x04, 0x1F, 950},
    {0x04, kAnySublanguage, 936},
    {0x1F, kAnySublanguage, 1254},  // Turkish
    // Cyrillic: Bulgarian, Russian, Tajik, Ukrainian, Belarusian, Macedonian, Kyrgyz, Tatar,
    // Bashkir, Sakha (Kazakh, though Cyrillic, has none).
    {0x02, kAnySublanguage, 1251},
    {0x19, kAnySublanguage, 1251},
    {0x28, kAnySublanguage, 1251},
    {0x22, kAnySublanguage, 1251},
    {0x23, kAnySublanguage, 1251},
    {0x2F, kAnySublanguage, 1251},
    {0x40, kAnySublanguage, 1251},
    {0x44, kAnySublanguage, 1251},
    {0x6D, kAnySublanguage, 1251},
    {0x85, kAnySublanguage, 1251},
    // Central European: Czech, Hungarian, Polish, Romanian, Slovak, Albanian, Slovenian, Turkmen.
    {0x05, kAnySublanguage, 1250},
    {0x0E, kAnySublanguage, 1250},
    {0x15, kAnySublanguage, 1250},
    {0x18, kAnySublanguage, 1250},
    {0x1B, kAnySublanguage, 1250},
    {0x1C, kAnySublanguage, 1250},
    {0x24, kAnySublanguage, 1250},
    {0x42, kAnySublanguage, 1250},
    {0x08, kAnySublanguage, 1253},  // Greek
    // Baltic: Estonian, Latvian, Lithuanian.
    {0x25, kAnySublanguage, 1257},
    {0x26, kAnySublanguage, 1257},
    {0x27, kAnySublanguage, 1257},
    // Arabic script: Arabic, Urdu, Persian, Uyghur, Dari, Central Kurdish.
    {0x01, kAnySublanguage, 1256},
    {0x20, kAnySublanguage, 1256},
    {0x29, kAnySublanguage, 1256},
    {0x80, kAnySublanguage, 1256},
    {0x8C, kAnySublanguage, 1256},
    {0x92, kAnySublanguage, 1256},
    {0x0D, kAnySublanguage, 1255},  // Hebrew
    {0x2A, kAnySublanguage, 1258},  // Vietnamese
    {0x1E, kAnySublanguage, 874},   // Thai
    {0x11, kAnySublanguage, 932},   // Japanese
    {0x12, kAnySublanguage, 949},   // Korean
    // Windows' pseudo-locales for trying out translations: accented Latin, East Asian, mirrored.
    {0x101, 0x01, 1250},
    {0x1FE, 0x01, 932},
    {0x1FF, 0x02, 1256},
    // Languages Windows writes only in Unicode: Armenian, Georgian, Hindi, Maltese, Bengali,
    // Gujarati, Odia, Tamil, Telugu, Kannada, Malayalam, Assamese, Marathi, Sanskrit, Tibetan,
    // Khmer, Lao, Konkani, Syriac, Sinhala, Cherokee, Amharic, Nepali, Pashto, Divehi, Tigrinya,
    // Yi; Sotho, Tsonga, Venda, Yiddish, Kazakh, Burmese, Manipuri, Kashmiri, Oromo, Somali,
    // Maori.
    {0x2B, kAnySublanguage, kNoCodePage},
    {0x37, kAnySublanguage, kNoCodePage},
    {0x39, kAnySublanguage, kNoCodePage},
    {0x3A, kAnySublanguage, kNoCodePage},
    {0x45, kAnySublanguage, kNoCodePage},
    {0x47, kAnySublanguage, kNoCodePage},
    {0x48, kAnySublanguage, kNoCodePage},
    {0x49, kAnySublanguage, kNoCodePage},
    {0x4A, kAnySublanguage, kNoCodePage},
    {0x4B, kAnySublanguage, kNoCodePage},
    {0x4C, kAnySublanguage, kNoCodePage},
    {0x4D, kAnySublanguage, kNoCodePage},
    {0x4E, kAnySublanguage, kNoCodePage},
    {0x4F, kAnySublanguage, kNoCodePage},
    {0x51, kAnySublanguage, kNoCodePage},
    {0x53, kAnySublanguage, kNoCodePage},
    {0x54, kAnySublanguage, kNoCodePage},
    {0x57, kAnySublanguage, kNoCodePage},
    {0x5A, kAnySublanguage, kNoCodePage},
    {0x5B, kAnySublanguage, kNoCodePage},
    {0x5C, kAnySublanguage, kNoCodePage},
    {0x5E, kAnySublanguage, kNoCodePage},
    {0x61, kAnySublanguage, kNoCodePage},
    {0x63, kAnySublanguage, kNoCodePage},
    {0x65, kAnySublanguage, kNoCodePage},
    {0x73, kAnySublanguage, kNoCodePage},
    {0x78, kAnySublanguage, kNoCodePage},
    {0x30, kAnySublanguage, kNoCodePage},
    {0x31, kAnySublanguage, kNoCodePage},
    {0x33, kAnySublanguage, kNoCodePage},
    {0x3D, kAnySublanguage, kNoCodePage},
    {0x3F, kAnySublanguage, kNoCodePage},
    {0x55, kAnySublanguage, kNoCodePage},
    {0x58, kAnySublanguage, kNoCodePage},
    {0x60, kAnySublanguage, kNoCodePage},
    {0x72, kAnySublanguage, kNoCodePage},
    {0x77, kAnySublanguage, kNoCodePage},
    {0x81, kAnySublanguage, kNoCodePage},
});

// A single-byte code page: the character of each byte, as ICU maps it.
struct SingleByteCodePage {
    int codePage;
    std::array<char16_t, 256> units;
};

constexpr SingleByteCodePage kSingleByteCodePages[] = {
#include "core/i18n/single_byte_code_pages.inc"
};

const SingleByteCodePage* SingleByteTableOf(int codePage) {
    for (const SingleByteCodePage& table : kSingleByteCodePages) {
        if (table.codePage == codePage) return &table;
    }
    return nullptr;
}

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

QString DecodeWith(QByteArrayView bytes, const char* converterName) {
    UErrorCode status = U_ZERO_ERROR;
    // ICU reports an ambiguous alias ("windows-1254") as a warning: success all the same.
    const std::unique_ptr<UConverter, ConverterCloser> converter(ucnv_open(converterName, &status));
    if (U_FAILURE(status)) {
        throw AppError(QStringLiteral("No converter for %1").arg(QLatin1String(converterName)));
    }
    if (bytes.isEmpty()) return {};
    // ICU counts in 32 bits; no language file comes near this.
    if (bytes.size() > std::numeric_limits<int32_t>::max() / 2 - 1) {
        throw AppError(QStringLiteral("Text too long to convert"));
    }
    // Each input byte gives at most two UTF-16 units in the code pages used here; should a
    // converter need more, ICU says how much and the conversion runs again.
    QString text(bytes.size() * 2 + 1, Qt::Uninitialized);
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        const int32_t length =
            ucnv_toUChars(converter.get(), reinterpret_cast<UChar*>(text.data()),
                          int32_t(text.size()), bytes.data(), int32_t(bytes.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            text.resize(length + 1);
            ucnv_reset(converter.get());
            continue;
        }
        if (U_FAILURE(status)) {
            throw AppError(QStringLiteral("Text conversion failed (%1)")
                               .arg(QLatin1String(u_errorName(status))));
        }
        text.truncate(length);
        return text;
    }
    throw AppError(QStringLiteral("Text conversion failed"));
}

}  // namespace

int AnsiCodePageOf(LanguageId id) {
    const int primary = id & 0x3FF;
    const int sublanguage = id >> 10;
    for (const CodePageRow& row : kCodePages) {
        if (row.primary == primary &&
            (row.sublanguage == kAnySublanguage || row.sublanguage == sublanguage)) {
            return row.codePage;
        }
    }
    return kWesternCodePage;
}

QString DecodeCodePage(QByteArrayView bytes, int codePage) {
    // The locale's character set: what the user's own 8-bit text is written in.
    if (codePage == kNoCodePage) return DecodeWith(bytes, nl_langinfo(CODESET));
    // Through a table made from ICU's converter at build time: the same text, without loading
    // the converter and its data at the start of a program whose language file is 8-bit.
    if (const SingleByteCodePage* table = SingleByteTableOf(codePage)) {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (const char byte : bytes) *out++ = QChar(table->units[quint8(byte)]);
        return text;
    }
    return DecodeWith(bytes, QByteArray("windows-" + QByteArray::number(codePage)).constData());
}

QString DecodeUtf16Le(QByteArrayView bytes) {
    // By hand rather than through a converter: every start reads the headers of the UTF-16
    // files, and ICU's converters would be loaded for that alone.
    QString text;
    text.reserve(bytes.size() / 2 + 1);
    const auto unitAt = [&bytes](qsizetype i) {
        return char16_t(quint8(bytes[i]) | (quint8(bytes[i + 1]) << 8));
    };
    const qsizetype units = bytes.size() / 2;
    for (qsizetype u = 0; u < units; ++u) {
        const char16_t unit = unitAt(2 * u);
        if (QChar::isHighSurrogate(unit) && u + 1 < units &&
            QChar::isLowSurrogate(unitAt(2 * u + 2))) {
            text.append(QChar(unit)).append(QChar(unitAt(2 * u + 2)));
            ++u;
        } else if (QChar::isSurrogate(unit)) {
            text.append(QChar::ReplacementCharacter);  // half of a pair
        } else {
            text.append(QChar(unit));
        }
    }
    // Half a unit at the end; after a lone high half it is one broken character with it.
    // (A high half in the last unit can have had no pair.)
    const bool endsInHighHalf = units > 0 && QChar::isHighSurrogate(unitAt(2 * units - 2));
    if (bytes.size() % 2 != 0 && !endsInHighHalf) text.append(QChar::ReplacementCharacter);
    return text;
}

}  // namespace zorvant
