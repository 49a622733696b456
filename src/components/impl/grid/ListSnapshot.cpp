#include "ListSnapshot.h"

#include "core/RuntimeError.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <sqlite3.h>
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

template <class T>
ListSnapshot::Buffer<T>::Buffer(Buffer&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)) {}

template <class T> ListSnapshot::Buffer<T>::~Buffer() {
    std::free(m_data);
}

template <class T> void ListSnapshot::Buffer<T>::append(const T* items, std::size_t count) {
    if (count == 0) return;
    if (m_capacity - m_size < count) grow(count);
    std::memcpy(m_data + m_size, items, count * sizeof(T));
    m_size += count;
}

template <class T> void ListSnapshot::Buffer<T>::grow(std::size_t more) {
    if (more > SIZE_MAX / sizeof(T) / 2 - m_size) outOfMemory();
    reallocate(std::max({m_size + more, m_capacity * 2, std::size_t{64}}));
}

template <class T> void ListSnapshot::Buffer<T>::squeeze() {
    if (m_size < m_capacity) reallocate(m_size);
}

template <class T> void ListSnapshot::Buffer<T>::reallocate(std::size_t capacity) {
    if (capacity == 0) {
        std::free(m_data);
        m_data = nullptr;
        m_capacity = 0;
        return;
    }
    // realloc keeps the items; a large block is moved by the system without copying.
    void* p = std::realloc(m_data, capacity * sizeof(T));
    if (!p) outOfMemory();
    m_data = static_cast<T*>(p);
    m_capacity = capacity;
}

ListSnapshot::Arena::Arena(Arena&& other) noexcept
    : m_pieces(std::move(other.m_pieces)), m_blocks(std::move(other.m_blocks)),
      m_end(std::exchange(other.m_end, 0)), m_allocated(std::exchange(other.m_allocated, 0)) {}

ListSnapshot::Arena::~Arena() {
    for (const Piece& piece : m_pieces)
        std::free(piece.data);
}

quint32 ListSnapshot::Arena::append(const char* text, std::size_t length, bool& atNextBlock) {
    atNextBlock = false;
    if (length == 0) return m_end;
    std::size_t at = m_end;
    const std::size_t inBlock = at % kBlock;
    if (inBlock != 0 && inBlock + length > kBlock) {
        at += kBlock - inBlock;
        atNextBlock = true;
    }
    if (at > UINT32_MAX || length > UINT32_MAX - at) outOfMemory();
    if (at % kBlock == 0) {
        // A new piece: one block, or as many as the text needs.
        const std::size_t blocks = (length + kBlock - 1) / kBlock;
        const std::size_t size = blocks * kBlock;
        char* data = static_cast<char*>(std::malloc(size));
        if (!data) outOfMemory();
        m_pieces.push_back({data, size, m_blocks.size()});
        for (std::size_t b = 0; b < blocks; ++b)
            m_blocks.push_back(data + b * kBlock);
        m_allocated += size;
    }
    std::memcpy(m_blocks[at / kBlock] + at % kBlock, text, length);
    m_end = static_cast<quint32>(at + length);
    return m_end;
}

QByteArrayView ListSnapshot::Arena::view(quint32 from, quint32 to, bool atNextBlock) const {
    std::size_t start = from;
    if (atNextBlock) start += (kBlock - start % kBlock) % kBlock;
    if (to <= start) return {};
    return QByteArrayView(m_blocks[start / kBlock] + start % kBlock, static_cast<qsizetype>(to - start));
}

void ListSnapshot::Arena::squeeze() {
    const std::size_t used = (m_end + kBlock - 1) / kBlock; // blocks holding texts
    while (!m_pieces.empty() && m_pieces.back().firstBlock >= used) {
        m_allocated -= m_pieces.back().size;
        std::free(m_pieces.back().data);
        m_pieces.pop_back();
    }
    m_blocks.resize(std::min(m_blocks.size(), used));
    m_blocks.shrink_to_fit();
    if (m_pieces.empty()) return;
    Piece& last = m_pieces.back();
    const std::size_t size = m_end - last.firstBlock * kBlock;
    if (size >= last.size) return;
    // Shrinking gives the tail back; the texts stay where they are or move with the piece.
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
    snap->m_columns.resize(n);
    for (int i = 0; i < n; ++i)
        snap->m_fieldNames << snap->m_reader->st.columnName(i);
    snap->m_indexes.resize(n);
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
    const int n = static_cast<int>(m_columns.size());
    bool atEnd = false;
    try {
        // A connection closed or re-opened under the read leaves the statement without its database.
        if (r.db.handle() != r.handle || !r.handle)
            throw RuntimeError(QStringLiteral("La base de datos se cerró durante la lectura de la lista"),
                               3420);
        const ConnectionLock lock(r.handle);
        for (int k = 0; k < records; ++k) {
            if (!r.st.step()) {
                atEnd = true;
                break;
            }
            if (m_recordCount == INT32_MAX) throw RuntimeError(QStringLiteral("Demasiados registros"), 6);
            for (int i = 0; i < n; ++i) {
                Column& col = m_columns[i];
                Kind kind = Text;
                bool atNextBlock = false;
                switch (sqlite3_column_type(raw, i)) {
                case SQLITE_NULL:
                    kind = Null;
                    break;
                case SQLITE_FLOAT: {
                    // Written as the rest of the program writes a real.
                    const QByteArray real = QByteArray::number(sqlite3_column_double(raw, i), 'g', 15);
                    col.arena.append(real.constData(), static_cast<std::size_t>(real.size()), atNextBlock);
                    break;
                }
                case SQLITE_INTEGER: {
                    // The digits SQLite itself would give as the cell's text.
                    const sqlite3_int64 v = sqlite3_column_int64(raw, i);
                    if (v >= INT32_MIN && v <= INT32_MAX) kind = Integer;
                    char digits[24];
                    const auto end = std::to_chars(digits, digits + sizeof digits, v).ptr;
                    col.arena.append(digits, static_cast<std::size_t>(end - digits), atNextBlock);
                    break;
                }
                default: {
                    // SQLite's own text of the cell, copied as it is.
                    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(raw, i));
                    const int length = sqlite3_column_bytes(raw, i);
                    if (p) col.arena.append(p, static_cast<std::size_t>(length), atNextBlock);
                    break;
                }
                }
                col.kinds.push_back(static_cast<quint8>(atNextBlock ? kind | kAtNextBlock : kind));
                col.offsets.push_back(col.arena.end());
            }
            ++m_recordCount;
        }
    } catch (const RuntimeError& e) {
        // A row half copied is dropped: every column keeps the records counted.
        for (Column& col : m_columns) {
            col.kinds.truncate(m_recordCount);
            col.offsets.truncate(m_recordCount + 1);
            col.arena.truncate(col.offsets.back());
        }
        m_error = e.description();
        m_errorNumber = e.number();
        atEnd = true;
    }
    if (!atEnd) return;
    m_reader.reset(); // the statement is finalized here
    for (Column& col : m_columns) {
        col.arena.squeeze();
        col.offsets.squeeze();
        col.kinds.squeeze();
    }
    // Key indexes built on part of the result are built again on the whole.
    for (auto& index : m_indexes)
        index.reset();
}

void ListSnapshot::reserveSortMemory(Database& db, int kib) {
    // A negative cache size is in KiB; SQLite's sorter keeps this much in memory.
    const Value current = db.scalar(QStringLiteral("PRAGMA cache_size"));
    const qint64 have = current.toInt();
    const qint64 haveKib = have < 0 ? -have : have * 4; // pages of at least 4 KiB
    if (haveKib >= kib) return;
    db.exec(QStringLiteral("PRAGMA cache_size = -%1").arg(kib));
}

int ListSnapshot::fieldIndex(const QString& name) const {
    for (int i = 0; i < m_fieldNames.size(); ++i)
        if (m_fieldNames[i].compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool ListSnapshot::isNull(int record, int field) const {
    return kind(record, field) == Null;
}

QByteArrayView ListSnapshot::bytes(int record, int field) const {
    const Column& col = m_columns[field];
    return col.arena.view(col.offsets[record], col.offsets[record + 1], col.kinds[record] & kAtNextBlock);
}

QString ListSnapshot::text(int record, int field) const {
    return QString::fromUtf8(bytes(record, field));
}

Value ListSnapshot::value(int record, int field) const {
    switch (kind(record, field)) {
    case Null:
        return Value();
    case Integer:
        return Value(static_cast<std::int32_t>(bytes(record, field).toInt()));
    default:
        return Value(text(record, field));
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
    for (const Column& col : m_columns)
        bytes += sizeof(Column) + col.arena.capacity() + col.offsets.capacity() * sizeof(quint32) +
                 col.kinds.capacity();
    return bytes;
}

std::size_t ListSnapshot::indexBytes() const {
    std::size_t bytes = 0;
    for (const auto& index : m_indexes)
        if (index)
            bytes += index->hashes.capacity() * sizeof(quint32) + index->records.capacity() * sizeof(quint32);
    return bytes;
}
