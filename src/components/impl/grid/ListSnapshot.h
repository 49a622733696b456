#pragma once

#include "core/Database.h"
#include "core/Value.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// The rows of a list query. open() steps the statement to its end and
// finalizes it at once, so no read lock stays on the database. openPartial()
// reads only the first records and keeps the statement (and with it a read
// lock on the database) until the rest is read: by readMore() in steps, or
// as soon as anything needs records not read yet. Whatever is asked of the
// result answers as the whole result does: the record count reads to the
// end, a record beyond those read is read first. Cells are kept compactly:
// the UTF-8 text SQLite hands over is copied as it is, record after record,
// into blocks that never move, and turned into a QString only when a cell is
// read, so reading a large result copies each cell once.
class ListSnapshot {
public:
    ListSnapshot();
    ~ListSnapshot();
    ListSnapshot(const ListSnapshot&) = delete;
    ListSnapshot& operator=(const ListSnapshot&) = delete;

    // Runs the query to its end; failures throw RuntimeError.
    static std::shared_ptr<ListSnapshot> open(Database& db, const QString& sql,
                                              const std::vector<Value>& params = {});
    // Runs the query as far as its first `firstRecords` records (or its end);
    // the connection is kept for the rest. Failures throw RuntimeError.
    static std::shared_ptr<ListSnapshot> openPartial(const DatabasePtr& db, const QString& sql,
                                                     int firstRecords, const std::vector<Value>& params = {});

    // ---- The read
    // True once the statement has reached its end (or failed).
    bool isComplete() const;
    // Records read so far; the record count once complete.
    int recordsRead() const { return m_recordCount; }
    // Reads up to `records` more records; true once the result is complete.
    // A failure of the read (now or in an earlier read on demand) throws
    // RuntimeError; the records read before it stay.
    bool readMore(int records) const;
    // Reads the rest.
    void complete() const { readMore(INT32_MAX); }
    // True when the result has a record at this 0-based position, reading as far as it.
    bool hasRecord(int record) const;

    // The exact number of records: reads the rest first.
    int recordCount() const;
    int fieldCount() const { return m_fieldCount; }
    const QStringList& fieldNames() const { return m_fieldNames; }
    // 0-based position of a field by name (without regard to case), -1 when missing.
    int fieldIndex(const QString& name) const;

    // record and field are 0-based.
    bool isNull(int record, int field) const;
    Value value(int record, int field) const;
    QString text(int record, int field) const; // "" for a null

    // One condition of a look-up: the field must equal the value. Numbers
    // (type classes 1, 3 and 4) compare by value, other columns as text
    // without regard to case; a null cell matches nothing.
    struct Condition {
        int field = -1;
        Value value;
        int typeClass = 0;
    };
    // 0-based position of the first record meeting every condition, -1 when
    // none. A condition on text is answered from a hash index of its
    // column, built the first time the column is looked up; conditions on
    // numbers alone read every record.
    int findFirst(const std::vector<Condition>& conditions) const;
    // The same among the records read so far, reading no further: a match
    // found is the first of the whole result too.
    int findFirstRead(const std::vector<Condition>& conditions) const;

    // Bytes held by the cells, and by the key indexes built so far.
    std::size_t memoryBytes() const;
    // Bytes of the pieces that closed results left for the next ones, and
    // their release to the system.
    static std::size_t keptPieceBytes();
    static void releaseKeptPieces();
    std::size_t indexBytes() const;

    // The sort memory of a connection, so that the list's sort stays in
    // memory up to this many KiB (SQLite spills to temporary files beyond).
    static void reserveSortMemory(Database& db, int kib);
    // What the list gives its connection: a register of some hundred
    // thousand declarants sorts in memory.
    static constexpr int kListSortMemoryKiB = 32 * 1024;
    // The sort memory raised as reserveSortMemory does while it lives, and
    // the connection's own cache size given back after. A sort takes its
    // memory when the statement's first row is read, so this may end once
    // the first records are read: an order read from an index then goes on
    // through the connection's usual cache instead of filling a large one
    // page by page.
    class SortMemory {
    public:
        SortMemory(Database& db, int kib);
        ~SortMemory();
        SortMemory(const SortMemory&) = delete;
        SortMemory& operator=(const SortMemory&) = delete;

    private:
        Database& m_db;
        qint64 m_before = 0;
        bool m_raised = false;
    };

private:
    // A snapshot whose statement is prepared, bound and described, no row read.
    static std::shared_ptr<ListSnapshot> prepare(Database& db, const QString& sql,
                                                 const std::vector<Value>& params);

    // Shared: the cell is one of its column's repeated texts (SharedCells).
    enum Kind : quint8 { Null = 0, Text = 1, Integer = 2, Shared = 3 };
    // Bytes one after another in blocks of kBlock bytes that never move.
    // Positions run on across blocks; what does not fit in the rest of a
    // block starts at the next one (something longer than a block gets
    // several blocks in one piece). The first pieces come from the heap,
    // each as large as those before it together; once they hold kHeapPieces
    // bytes, the pieces after them are large and mapped on their own (on
    // 2 MiB boundaries), so that a small result takes no large piece. The
    // large ones grow no larger than kLargestPiece (unless one thing needs
    // more), so that what the last piece leaves unused, and gives back to the
    // system when the read ends, stays small: a piece kept for the next
    // result then comes with nearly all of its pages still in memory.
    class Arena {
    public:
        static constexpr std::size_t kBlock = 64 * 1024;
        static constexpr std::size_t kLargePiece = 2 * 1024 * 1024;
        static constexpr std::size_t kHeapPieces = 256 * 1024; // at most this much from the heap
        static constexpr std::size_t kLargestPiece = 8 * 1024 * 1024;
        Arena() = default;
        Arena(const Arena&) = delete;
        Arena& operator=(const Arena&) = delete;
        ~Arena();
        // Room for `length` bytes in one piece: answers where to write them
        // and sets `position` to theirs; the end moves past them.
        char* reserve(std::size_t length, quint32& position);
        const char* at(quint32 position) const { return m_blocks[position / kBlock] + position % kBlock; }
        quint32 end() const { return m_end; }
        // Drops what lies from this position on.
        void truncate(quint32 end) { m_end = std::min(end, m_end); }
        // Gives back the room beyond the end.
        void squeeze();
        // Once the read has ended: the kept pieces that were there before
        // its first large piece and that it did not take go back to the
        // system (the reads that follow ask for about as much as this one).
        // A read of heap pieces alone leaves them to the next large one.
        void giveBackUntaken();
        std::size_t capacity() const { return m_allocated; }

    private:
        struct Piece {
            char* data;
            std::size_t size; // the bytes in use as blocks
            std::size_t firstBlock;
            bool mapped;            // mapped on its own (else from the heap)
            std::size_t mappedSize; // the whole mapping
        };
        void addPiece(std::size_t blocks);
        // Makes the pages of the last piece present as far as `upTo` and a
        // little beyond, a few hundred at once: each page of a fresh mapping
        // first written on its own costs a trap into the system, on a
        // virtual machine several microseconds.
        void prefault(std::size_t upTo);
        static constexpr std::size_t kPrefault = 1024 * 1024; // at least this much per call
        static void release(const Piece& piece);
        // Mapped pieces given back are kept for the next arena, their pages
        // already in memory, so that opening the list again does not fault
        // them in one by one (up to kKeptPieces bytes in all).
        static constexpr std::size_t kKeptPieces = 128 * 1024 * 1024;
        char* takeKeptPiece(std::size_t size, std::size_t& mappedSize);
        static bool keepPiece(char* data, std::size_t mappedSize);
        std::vector<Piece> m_pieces;
        std::vector<char*> m_blocks; // the start of each block
        quint32 m_end = 0;
        std::size_t m_allocated = 0;
        std::size_t m_present = 0; // positions below this have their pages in memory
        // The kept pieces numbered below this were there before the first
        // large piece (0: none asked for yet).
        quint64 m_keptBefore = 0;
    };
    // Open addressing: each slot holds a text's hash and its record + 1 (0 empty).
    struct KeyIndex {
        std::vector<quint32> hashes;
        std::vector<quint32> records;
    };
    struct Prepared;
    struct Reader;
    // Steps up to `records` more rows; a failure ends the read and is kept.
    void read(int records) const;
    // The cell's kind and bytes.
    Kind cell(int record, int field, QByteArrayView& bytes) const;
    QByteArrayView bytes(int record, int field) const;
    quint32 recordStart(int record) const;
    bool matches(int record, const Condition& c, const Prepared& p) const;
    const KeyIndex& keyIndex(int field) const;

    QStringList m_fieldNames;
    // Filled as the statement is read: the result's content grows, what it
    // answers does not change.
    // A record's cells lie one after another in m_cells, each a header byte
    // (kind in the top two bits, length below, kLongCell when a 32-bit
    // length follows) and its UTF-8 text; m_records holds where each record
    // starts, 32 bits each.
    static constexpr quint8 kLongCell = 63;
    // The texts a column repeats (a state or a kind, say), kept once: a cell
    // holding one of them is its header byte alone, kind Shared and the
    // text's place among them below. A column whose first cells repeat little
    // is not looked up any further.
    struct SharedCells {
        static constexpr int kMost = 63;            // places 0..62
        static constexpr int kTrial = 256;          // cells that decide whether a column repeats
        static constexpr std::size_t kLongest = 62; // longer texts are not shared
        struct Text {
            QByteArray bytes;
            Kind kind;
        };
        std::vector<Text> texts;
        int tried = 0, found = 0;
        bool given_up = false;
        // The place of this text among them, added when there is room; -1 when not shared.
        int place(const char* text, std::size_t length, Kind kind);
    };
    mutable std::vector<SharedCells> m_shared;
    mutable Arena m_cells;
    mutable Arena m_records;
    int m_fieldCount = 0;
    mutable std::vector<std::unique_ptr<KeyIndex>> m_indexes;
    mutable int m_recordCount = 0;
    mutable std::unique_ptr<Reader> m_reader; // while the statement has rows left
    mutable QString m_error;                  // the failure that ended the read
    mutable int m_errorNumber = 0;
};

using ListSnapshotPtr = std::shared_ptr<ListSnapshot>;
