#include "ListSnapshot.h"

#include "core/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <sqlite3.h>
#include <sys/mman.h>
#include <unistd.h>
#include <utility>

namespace {

// FNV-1a over the case-folded code points of a text, so that texts equal
// without regard to case hash alike.
constexpr quint32 kFnvBasis = 2166136261u;
inline quint32 mix(quint32 h, char32_t c) {
    for (int i = 0; i < 4; ++i) {
        h ^= (c >> (8 * i)) & 0xFF;
        h *= 16777619u;
    }
    return h;
}

quint32 foldedHash(QStringView text) {
    quint32 h = kFnvBasis;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            c = QChar::surrogateToUcs4(static_cast<char16_t>(c), text[++i].unicode());
        h = mix(h, QChar::toCaseFolded(c));
    }
    return h;
}

// The same hash read straight from UTF-8; plain ASCII needs no decoding.
quint32 foldedHash(QByteArrayView utf8) {
    quint32 h = kFnvBasis;
    for (const char ch : utf8) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80) return foldedHash(QString::fromUtf8(utf8));
        h = mix(h, (b >= 'A' && b <= 'Z') ? b + ('a' - 'A') : b);
    }
    return h;
}

// Holds a connection's own mutex over a read, so that the calls made for each
// cell re-enter it instead of taking it anew (no-op on a connection without one).
class ConnectionLock {
public:
    explicit ConnectionLock(sqlite3* db) : m_mutex(db ? sqlite3_db_mutex(db) : nullptr) {
        sqlite3_mutex_enter(m_mutex);
    }
    ~ConnectionLock() { sqlite3_mutex_leave(m_mutex); }
    ConnectionLock(const ConnectionLock&) = delete;
    ConnectionLock& operator=(const ConnectionLock&) = delete;

private:
    sqlite3_mutex* m_mutex;
};

[[noreturn]] void outOfMemory() {
    throw RuntimeError(QStringLiteral("Memoria insuficiente"), 7);
}

} // namespace

namespace {
// The mapped pieces of closed results, by their size, each numbered in the
// order they were given back.
struct KeptPieces {
    struct Kept {
        char* data;
        quint64 number;
    };
    std::mutex mutex;
    std::multimap<std::size_t, Kept> bySize;
    std::size_t bytes = 0;
    quint64 givenBack = 0; // pieces given back so far
};
KeptPieces& keptPieces() {
    static KeptPieces* kept = new KeptPieces; // never destroyed: arenas may end after static destruction
    return *kept;
}
} // namespace

char* ListSnapshot::Arena::takeKeptPiece(std::size_t size, std::size_t& mappedSize) {
    KeptPieces& kept = keptPieces();
    const std::lock_guard lock(kept.mutex);
    if (!m_keptBefore) m_keptBefore = kept.givenBack + 1;
    // The smallest that is large enough, and not more than twice as large.
    const auto it = kept.bySize.lower_bound(size);
    if (it == kept.bySize.end() || it->first > 2 * size) return nullptr;
    mappedSize = it->first;
    char* data = it->second.data;
    kept.bytes -= it->first;
    kept.bySize.erase(it);
    return data;
}

bool ListSnapshot::Arena::keepPiece(char* data, std::size_t mappedSize) {
    KeptPieces& kept = keptPieces();
    const std::lock_guard lock(kept.mutex);
    if (kept.bytes + mappedSize > kKeptPieces) return false;
    kept.bySize.emplace(mappedSize, KeptPieces::Kept{data, ++kept.givenBack});
    kept.bytes += mappedSize;
    return true;
}

void ListSnapshot::Arena::giveBackUntaken() {
    if (!m_keptBefore) return; // a read of heap pieces alone leaves the kept ones to the next large read
    std::vector<std::pair<char*, std::size_t>> unused;
    {
        KeptPieces& kept = keptPieces();
        const std::lock_guard lock(kept.mutex);
        for (auto it = kept.bySize.begin(); it != kept.bySize.end();) {
            if (it->second.number >= m_keptBefore) {
                ++it;
                continue;
            }
            unused.emplace_back(it->second.data, it->first);
            kept.bytes -= it->first;
            it = kept.bySize.erase(it);
        }
    }
    for (const auto& [data, size] : unused)
        munmap(data, size);
}

std::size_t ListSnapshot::keptPieceBytes() {
    KeptPieces& kept = keptPieces();
    const std::lock_guard lock(kept.mutex);
    return kept.bytes;
}

void ListSnapshot::releaseKeptPieces() {
    KeptPieces& kept = keptPieces();
    const std::lock_guard lock(kept.mutex);
    for (const auto& [size, piece] : kept.bySize)
        munmap(piece.data, size);
    kept.bySize.clear();
    kept.bytes = 0;
}

ListSnapshot::Arena::~Arena() {
    for (const Piece& piece : m_pieces)
        release(piece);
}

void ListSnapshot::Arena::release(const Piece& piece) {
    if (!piece.mapped)
        std::free(piece.data);
    else if (!keepPiece(piece.data, piece.mappedSize))
        munmap(piece.data, piece.mappedSize);
}

void ListSnapshot::Arena::addPiece(std::size_t blocks) {
    // Small pieces from the heap, each as large as those before it together,
    // while the result is small; large pieces beyond.
    const bool large = m_allocated >= kHeapPieces || blocks * kBlock >= kLargePiece;
    Piece piece{nullptr, std::max(blocks * kBlock, std::min(m_allocated, kLargestPiece)), m_blocks.size(),
                false, 0};
    // A large piece is whole huge pages, and asked of the kept ones so: a
    // kept piece is then taken by the read that asks for as much again.
    if (large) piece.size = (piece.size + kLargePiece - 1) / kLargePiece * kLargePiece;
    if (!large) {
        piece.data = static_cast<char*>(std::malloc(piece.size));
        if (!piece.data) outOfMemory();
    } else if (char* kept = takeKeptPiece(piece.size, piece.mappedSize)) {
        // A closed result's piece, its pages already in memory.
        piece.data = kept;
        piece.size = piece.mappedSize;
        piece.mapped = true;
    } else {
        // The mapping is over-allocated by one huge page so that it can start on a boundary.
        const std::size_t mapped = piece.size + kLargePiece;
        void* p = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) outOfMemory();
        char* start = static_cast<char*>(p);
        char* aligned = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(start) + kLargePiece - 1) &
                                                ~std::uintptr_t{kLargePiece - 1});
        if (aligned > start) munmap(start, static_cast<std::size_t>(aligned - start));
        const std::size_t tail = mapped - static_cast<std::size_t>(aligned - start) - piece.size;
        if (tail > 0) munmap(aligned + piece.size, tail);
        // No huge-page hint: where the system makes such pages on demand, a
        // fault in a hinted piece may wait for memory to be compacted, tens of
        // milliseconds in one step of a read that must leave the window free
        // within a frame; small pages are made present a few hundred at a
        // time instead (prefault).
        piece.data = aligned;
        piece.mapped = true;
        piece.mappedSize = piece.size;
    }
    m_pieces.push_back(piece);
    for (std::size_t b = 0; b < piece.size / kBlock; ++b)
        m_blocks.push_back(piece.data + b * kBlock);
    m_allocated += piece.size;
}

char* ListSnapshot::Arena::reserve(std::size_t length, quint32& position) {
    std::size_t at = m_end;
    const std::size_t inBlock = at % kBlock;
    if (inBlock != 0 && inBlock + length > kBlock) at += kBlock - inBlock;
    const std::size_t blocks = std::max<std::size_t>((length + kBlock - 1) / kBlock, 1);
    const std::size_t first = at / kBlock;
    // Bytes longer than a block need blocks that follow one another in one piece.
    if (blocks > 1 && first < m_blocks.size()) {
        const Piece& last = m_pieces.back();
        if (first + blocks > last.firstBlock + last.size / kBlock) at = m_blocks.size() * kBlock;
    }
    if (at > UINT32_MAX || length > UINT32_MAX - at) outOfMemory();
    if (at / kBlock + blocks > m_blocks.size()) addPiece(blocks); // `at` starts the next block here
    position = static_cast<quint32>(at);
    m_end = static_cast<quint32>(at + length);
    if (m_end > m_present) prefault(m_end);
    return m_blocks[at / kBlock] + at % kBlock;
}

void ListSnapshot::Arena::prefault(std::size_t upTo) {
    const Piece& piece = m_pieces.back();
    const std::size_t start = piece.firstBlock * kBlock;
    const std::size_t end = start + piece.size;
    m_present = std::max(m_present, start);
    if (!piece.mapped) {
        m_present = end; // the heap's pieces are small
        return;
    }
    // Whole pages from the first one not yet made present, at least as far as
    // asked; pages already present (a kept piece's) cost only their look-up.
    static const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t to = std::min(end, (std::max(upTo, m_present + kPrefault) + page - 1) / page * page);
    char* from = piece.data + (m_present - start);
    if (madvise(from, to - m_present, MADV_POPULATE_WRITE) != 0) {
        // A system without it: the pages fault in one by one as they are written.
        m_present = end;
        return;
    }
    m_present = to;
}

void ListSnapshot::Arena::squeeze() {
    const std::size_t used = (m_end + kBlock - 1) / kBlock; // blocks holding bytes
    while (!m_pieces.empty() && m_pieces.back().firstBlock >= used) {
        m_allocated -= m_pieces.back().size;
        release(m_pieces.back());
        m_pieces.pop_back();
    }
    m_blocks.resize(std::min(m_blocks.size(), used));
    m_blocks.shrink_to_fit();
    if (m_pieces.empty()) return;
    Piece& last = m_pieces.back();
    std::size_t size = m_end - last.firstBlock * kBlock;
    if (last.mapped) {
        // Whole pages past the end go back to the system; the mapping stays
        // whole, so that the next result can take it as it is.
        const auto page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
        size = (size + page - 1) / page * page;
        if (size < last.size) {
            madvise(last.data + size, last.mappedSize - size, MADV_DONTNEED);
            m_allocated -= last.size - size;
            last.size = size;
        }
        return;
    }
    if (size >= last.size) return;
    // Shrinking gives the tail back; the bytes stay where they are or move with the piece.
    if (void* data = std::realloc(last.data, size)) {
        m_allocated -= last.size - size;
        last.data = static_cast<char*>(data);
        last.size = size;
        for (std::size_t b = last.firstBlock; b < m_blocks.size(); ++b)
            m_blocks[b] = last.data + (b - last.firstBlock) * kBlock;
    }
}

// The statement of a result being read, and the connection it runs on.
struct ListSnapshot::Reader {
    DatabasePtr keep; // the connection of a partial read stays open while it reads
    Database& db;
    sqlite3* handle; // the connection the statement was prepared on
    Database::Statement st;
    Reader(Database& d, const QString& sql) : db(d), handle(d.handle()), st(d, sql) {}
};

ListSnapshot::ListSnapshot() = default;
ListSnapshot::~ListSnapshot() = default;

std::shared_ptr<ListSnapshot> ListSnapshot::prepare(Database& db, const QString& sql,
                                                    const std::vector<Value>& params) {
    auto snap = std::make_shared<ListSnapshot>();
    snap->m_reader = std::make_unique<Reader>(db, sql);
    snap->m_reader->st.bindAll(params);
    const int n = snap->m_reader->st.columnCount();
    snap->m_fieldCount = n;
    for (int i = 0; i < n; ++i)
        snap->m_fieldNames << snap->m_reader->st.columnName(i);
    snap->m_indexes.resize(n);
    snap->m_shared.resize(static_cast<std::size_t>(n));
    return snap;
}

std::shared_ptr<ListSnapshot> ListSnapshot::open(Database& db, const QString& sql,
                                                 const std::vector<Value>& params) {
    auto snap = prepare(db, sql, params);
    snap->complete(); // the statement is finalized here
    return snap;
}

std::shared_ptr<ListSnapshot> ListSnapshot::openPartial(const DatabasePtr& db, const QString& sql,
                                                        int firstRecords, const std::vector<Value>& params) {
    if (!db) throw RuntimeError(QStringLiteral("Variable de objeto no establecida"), 91);
    auto snap = prepare(*db, sql, params);
    snap->m_reader->keep = db;
    snap->readMore(std::max(firstRecords, 1));
    return snap;
}

bool ListSnapshot::isComplete() const {
    return !m_reader;
}

bool ListSnapshot::readMore(int records) const {
    read(records);
    if (!m_error.isEmpty()) throw RuntimeError(m_error, m_errorNumber);
    return isComplete();
}

bool ListSnapshot::hasRecord(int record) const {
    if (record < 0) return false;
    if (record >= m_recordCount && m_reader) read(record - m_recordCount + 1);
    return record < m_recordCount;
}

int ListSnapshot::recordCount() const {
    read(INT32_MAX);
    return m_recordCount;
}

void ListSnapshot::read(int records) const {
    if (!m_reader) return;
    Reader& r = *m_reader;
    sqlite3_stmt* raw = r.st.handle();
    const int n = m_fieldCount;
    // One record's cells as SQLite hands them over, before they are copied.
    struct Cell {
        const char* text;
        std::size_t length;
        Kind kind;
        int shared; // its place among the column's repeated texts, -1 when written out
        char digits[24];
    };
    std::vector<Cell> cells(static_cast<std::size_t>(n));
    std::vector<QByteArray> reals(static_cast<std::size_t>(n));
    bool atEnd = false;
    quint32 cellsEnd = m_cells.end(); // after the last record counted
    try {
        // A connection closed or re-opened under the read leaves the statement without its database.
        if (r.db.handle() != r.handle || !r.handle)
            throw RuntimeError(QStringLiteral("La base de datos se cerró durante la lectura de la lista"),
                               3420);
        // The cells are read as values under the connection's mutex, which
        // makes them safe to read without each call taking it anew.
        const ConnectionLock lock(r.handle);
        for (int k = 0; k < records; ++k) {
            if (!r.st.step()) {
                atEnd = true;
                break;
            }
            if (m_recordCount == INT32_MAX) throw RuntimeError(QStringLiteral("Demasiados registros"), 6);
            std::size_t size = 0;
            for (int i = 0; i < n; ++i) {
                Cell& c = cells[static_cast<std::size_t>(i)];
                sqlite3_value* v = sqlite3_column_value(raw, i);
                c.kind = Text;
                c.text = nullptr;
                c.length = 0;
                switch (sqlite3_value_type(v)) {
                case SQLITE_NULL:
                    c.kind = Null;
                    break;
                case SQLITE_FLOAT: {
                    // Written as the rest of the program writes a real.
                    QByteArray& real = reals[static_cast<std::size_t>(i)];
                    real = QByteArray::number(sqlite3_value_double(v), 'g', 15);
                    c.text = real.constData();
                    c.length = static_cast<std::size_t>(real.size());
                    break;
                }
                case SQLITE_INTEGER: {
                    // The digits SQLite itself would give as the cell's text.
                    const sqlite3_int64 value = sqlite3_value_int64(v);
                    if (value >= INT32_MIN && value <= INT32_MAX) c.kind = Integer;
                    c.text = c.digits;
                    c.length = static_cast<std::size_t>(
                        std::to_chars(c.digits, c.digits + sizeof c.digits, value).ptr - c.digits);
                    break;
                }
                default:
                    // SQLite's own text of the cell, copied as it is.
                    c.text = reinterpret_cast<const char*>(sqlite3_value_text(v));
                    if (c.text) c.length = static_cast<std::size_t>(sqlite3_value_bytes(v));
                    break;
                }
                c.shared = c.kind == Null
                               ? -1
                               : m_shared[static_cast<std::size_t>(i)].place(c.text, c.length, c.kind);
                size += c.shared >= 0 ? 1 : (c.length < kLongCell ? 1 : 5) + c.length;
            }
            quint32 start = 0;
            char* out = m_cells.reserve(size, start);
            for (const Cell& c : cells) {
                if (c.shared >= 0) {
                    *out++ = static_cast<char>((Shared << 6) | c.shared);
                    continue;
                }
                if (c.length < kLongCell) {
                    *out++ = static_cast<char>((c.kind << 6) | c.length);
                } else {
                    *out++ = static_cast<char>((c.kind << 6) | kLongCell);
                    const auto length = static_cast<quint32>(c.length);
                    std::memcpy(out, &length, sizeof length);
                    out += sizeof length;
                }
                std::memcpy(out, c.text, c.length);
                out += c.length;
            }
            quint32 at = 0;
            std::memcpy(m_records.reserve(sizeof start, at), &start, sizeof start);
            ++m_recordCount;
            cellsEnd = m_cells.end();
        }
    } catch (const RuntimeError& e) {
        // A record half copied is dropped: the cells end with the records counted.
        m_records.truncate(static_cast<quint32>(m_recordCount) * sizeof(quint32));
        m_cells.truncate(cellsEnd);
        m_error = e.description();
        m_errorNumber = e.number();
        atEnd = true;
    }
    if (!atEnd) return;
    m_reader.reset(); // the statement is finalized here
    m_cells.squeeze();
    m_records.squeeze();
    m_cells.giveBackUntaken();
    m_records.giveBackUntaken();
    // Key indexes built on part of the result are built again on the whole.
    for (auto& index : m_indexes)
        index.reset();
}

namespace {
// Raises the connection's cache size to `kib` KiB unless it is that large
// already; `before` is set to the size it had. True when raised.
bool raiseSortMemory(Database& db, int kib, qint64& before) {
    // A negative cache size is in KiB; SQLite's sorter keeps this much in memory.
    before = db.scalar(QStringLiteral("PRAGMA cache_size")).toInt();
    const qint64 haveKib = before < 0 ? -before : before * 4; // pages of at least 4 KiB
    if (haveKib >= kib) return false;
    db.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kib));
    return true;
}
} // namespace

int ListSnapshot::SharedCells::place(const char* text, std::size_t length, Kind kind) {
    if (given_up || length < 2 || length > kLongest) return -1;
    const QByteArrayView cell(text, static_cast<qsizetype>(length));
    int at = -1;
    for (std::size_t t = 0; t < texts.size(); ++t)
        if (texts[t].kind == kind && texts[t].bytes == cell) {
            at = static_cast<int>(t);
            break;
        }
    const bool repeated = at >= 0;
    if (!repeated && texts.size() < static_cast<std::size_t>(kMost)) {
        texts.reserve(kMost); // the texts stay where they are
        texts.push_back({cell.toByteArray(), kind});
        at = static_cast<int>(texts.size()) - 1;
    }
    // Judged on its first cells: a column that mostly repeats itself keeps being looked up.
    if (tried < kTrial) {
        ++tried;
        if (repeated) ++found;
        if (tried == kTrial && found < kTrial / 2) given_up = true;
    }
    return at;
}

void ListSnapshot::reserveSortMemory(Database& db, int kib) {
    qint64 before = 0;
    raiseSortMemory(db, kib, before);
}

ListSnapshot::SortMemory::SortMemory(Database& db, int kib) : m_db(db) {
    m_raised = raiseSortMemory(db, kib, m_before);
}

ListSnapshot::SortMemory::~SortMemory() {
    if (!m_raised) return;
    try {
        if (m_db.handle()) m_db.exec(QStringLiteral("PRAGMA cache_size = %1").arg(m_before));
    } catch (...) {
        // The connection keeps the larger cache: it reads the same rows.
    }
}

int ListSnapshot::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

quint32 ListSnapshot::recordStart(int record) const {
    quint32 start = 0;
    std::memcpy(&start, m_records.at(static_cast<quint32>(record) * sizeof start), sizeof start);
    return start;
}

ListSnapshot::Kind ListSnapshot::cell(int record, int field, QByteArrayView& bytes) const {
    const char* p = m_cells.at(recordStart(record));
    for (int i = 0;; ++i) {
        const auto header = static_cast<quint8>(*p++);
        if (header >> 6 == Shared) {
            if (i != field) continue;
            const SharedCells::Text& t = m_shared[static_cast<std::size_t>(field)].texts[header & kLongCell];
            bytes = QByteArrayView(t.bytes);
            return t.kind;
        }
        std::size_t length = header & kLongCell;
        if (length == kLongCell) {
            quint32 longer = 0;
            std::memcpy(&longer, p, sizeof longer);
            p += sizeof longer;
            length = longer;
        }
        if (i == field) {
            bytes = QByteArrayView(p, static_cast<qsizetype>(length));
            return Kind(header >> 6);
        }
        p += length;
    }
}

bool ListSnapshot::isNull(int record, int field) const {
    QByteArrayView b;
    return cell(record, field, b) == Null;
}

QByteArrayView ListSnapshot::bytes(int record, int field) const {
    QByteArrayView b;
    cell(record, field, b);
    return b;
}

QString ListSnapshot::text(int record, int field) const {
    return QString::fromUtf8(bytes(record, field));
}

Value ListSnapshot::value(int record, int field) const {
    QByteArrayView b;
    switch (cell(record, field, b)) {
    case Null:
        return Value();
    case Integer:
        return Value(static_cast<std::int32_t>(b.toInt()));
    default:
        return Value(QString::fromUtf8(b));
    }
}

struct ListSnapshot::Prepared {
    bool numeric = false;
    Currency amount;
    QString text;
};

bool ListSnapshot::matches(int record, const Condition& c, const Prepared& p) const {
    if (isNull(record, c.field)) return false;
    const QString cell = text(record, c.field);
    if (p.numeric) {
        Currency have;
        if (Currency::tryFromPlainText(cell, have)) return have == p.amount;
    }
    return cell.compare(p.text, Qt::CaseInsensitive) == 0;
}

const ListSnapshot::KeyIndex& ListSnapshot::keyIndex(int field) const {
    std::unique_ptr<KeyIndex>& index = m_indexes[field];
    if (index) return *index;
    index = std::make_unique<KeyIndex>();
    std::size_t tableSize = 16;
    while (tableSize < static_cast<std::size_t>(m_recordCount) * 3 / 2)
        tableSize *= 2;
    index->hashes.assign(tableSize, 0);
    index->records.assign(tableSize, 0);
    const std::size_t mask = tableSize - 1;
    for (int r = 0; r < m_recordCount; ++r) {
        if (isNull(r, field)) continue;
        const quint32 h = foldedHash(bytes(r, field));
        std::size_t s = h & mask;
        while (index->records[s] != 0)
            s = (s + 1) & mask;
        index->hashes[s] = h;
        index->records[s] = static_cast<quint32>(r) + 1;
    }
    return *index;
}

int ListSnapshot::findFirst(const std::vector<Condition>& conditions) const {
    if (conditions.empty()) return -1;
    read(INT32_MAX); // the first match in the whole result
    return findFirstRead(conditions);
}

int ListSnapshot::findFirstRead(const std::vector<Condition>& conditions) const {
    if (conditions.empty()) return -1;
    std::vector<Prepared> prepared(conditions.size());
    int byText = -1; // a condition the hash index can answer
    for (std::size_t i = 0; i < conditions.size(); ++i) {
        const Condition& c = conditions[i];
        if (c.field < 0 || c.field >= fieldCount())
            throw RuntimeError(QStringLiteral("Elemento no encontrado en esta colección"), 3265);
        prepared[i].text = c.value.toText();
        const bool numberColumn = c.typeClass == 1 || c.typeClass == 3 || c.typeClass == 4;
        prepared[i].numeric =
            numberColumn && (c.value.isCurrency() || c.value.isInteger() ||
                             Currency::tryFromPlainText(prepared[i].text, prepared[i].amount));
        if (prepared[i].numeric)
            prepared[i].amount = c.value.toCurrency();
        else if (byText < 0)
            byText = static_cast<int>(i);
    }
    auto all = [&](int r) {
        for (std::size_t i = 0; i < conditions.size(); ++i)
            if (!matches(r, conditions[i], prepared[i])) return false;
        return true;
    };
    // The hash index covers the whole result: a result still being read is scanned.
    if (byText >= 0 && isComplete()) {
        // Every record whose text hashes alike is a candidate; the first in the list's order wins.
        const KeyIndex& index = keyIndex(conditions[byText].field);
        const quint32 h = foldedHash(QStringView(prepared[byText].text));
        const std::size_t mask = index.records.size() - 1;
        int found = -1;
        for (std::size_t s = h & mask; index.records[s] != 0; s = (s + 1) & mask) {
            if (index.hashes[s] != h) continue;
            const int r = static_cast<int>(index.records[s]) - 1;
            if ((found < 0 || r < found) && all(r)) found = r;
        }
        return found;
    }
    for (int r = 0; r < m_recordCount; ++r)
        if (all(r)) return r;
    return -1;
}

std::size_t ListSnapshot::memoryBytes() const {
    std::size_t bytes = sizeof(*this);
    bytes += m_cells.capacity() + m_records.capacity();
    return bytes;
}

std::size_t ListSnapshot::indexBytes() const {
    std::size_t bytes = 0;
    for (const auto& index : m_indexes)
        if (index)
            bytes += index->hashes.capacity() * sizeof(quint32) + index->records.capacity() * sizeof(quint32);
    return bytes;
}
