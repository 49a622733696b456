#pragma once

#include <QChar>
#include <QHashFunctions>
#include <QString>

// A text as a hash key compared without regard to case. It holds the text
// as given and folds each character as it hashes or compares it (the simple
// case folding of QString::toCaseFolded), so that a look-up makes no folded
// copy of its key.
class CaselessKey {
public:
    CaselessKey() = default;
    CaselessKey(const QString& text) : m_text(text) {} // NOLINT: a key is made from any text
    const QString& text() const { return m_text; }

    friend bool operator==(const CaselessKey& a, const CaselessKey& b) noexcept {
        return a.m_text.compare(b.m_text, Qt::CaseInsensitive) == 0;
    }

    friend size_t qHash(const CaselessKey& key, size_t seed = 0) noexcept {
        // FNV-1a over the folded code points.
        size_t h = 14695981039346656037ULL ^ seed;
        const QChar* p = key.m_text.constData();
        const qsizetype n = key.m_text.size();
        for (qsizetype i = 0; i < n; ++i) {
            char32_t c = p[i].unicode();
            if (c < 0x80) {
                if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
            } else {
                if (QChar::isHighSurrogate(c) && i + 1 < n && p[i + 1].isLowSurrogate())
                    c = QChar::surrogateToUcs4(static_cast<char16_t>(c), p[++i].unicode());
                c = QChar::toCaseFolded(c);
            }
            h = (h ^ c) * 1099511628211ULL;
        }
        return h;
    }

private:
    QString m_text;
};
