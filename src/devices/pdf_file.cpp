/*
 * Numbers the objects of a PDF, writes them through out_ and notes the byte offset of each for the
 * closing table. Stream data goes to compressor_ while queued_ keeps the matching number and
 * dictionary entries, so both must be filled and popped in the same order. Plain objects queued
 * behind a stream wait their turn. Begin_object and finish drain the queue first, and finish comes
 * last, once each reserved number has been written.
 */
#include "devices/pdf_file.h"

#include <algorithm>
#include <cstdint>

namespace moonleaf {

PdfFile::PdfFile(OutputWriter& out) : out_(out) {
    out_.literal("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n");
}

int PdfFile::reserve() {
    // The zero holds the place until start_object stores the offset. Numbers begin at 1, so the
    // first object uses index 0.
    offsets_.push_back(0);
    return static_cast<int>(offsets_.size());
}

// The streams compressed beside the drawing and not yet written; beyond
// these the drawing waits for the oldest, so that the pages in memory stay
// a few.
constexpr std::size_t most_streams_queued = 32;

OutputWriter& PdfFile::start_object(int number) {
    // The position is taken before the number goes out, so the table points at the first digit of
    // "n 0 obj".
    offsets_[static_cast<std::size_t>(number - 1)] = out_.position();
    return out_.number(number).literal(" 0 obj\n");
}

OutputWriter& PdfFile::begin_object(int number) {
    // The caller writes the body straight to out_, so the queue is emptied first. Until
    // end_object, neither compressed_stream nor queue_object may be called, as either can write
    // another object into the open one.
    write_queued(true);
    return start_object(number);
}

void PdfFile::end_object() { out_.literal("\nendobj\n"); }

void PdfFile::write_stream(int number, std::string_view entries, std::string_view compressed) {
    start_object(number).literal("<<").literal(entries).literal("/Length ").number(static_cast<long long>(compressed.size()));
    out_.literal("/Filter/FlateDecode>>\nstream\n").literal(compressed).literal("\nendstream");
    end_object();
}

void PdfFile::compressed_stream(int number, std::string_view entries, std::string_view data) {
    queued_.push_back({number, true, std::string(entries)});
    compressor_.push(data);
    write_queued(false);
    // After write_queued(false), a queue that is not empty has an unfinished stream in front, so
    // both fronts belong to the same object here. With 33 streams held, the oldest is written and
    // 32 stay.
    while (compressor_.size() > most_streams_queued) {
        write_stream(queued_.front().number, queued_.front().text, compressor_.front());
        compressor_.pop();
        queued_.pop_front();
        write_queued(false);
    }
}

void PdfFile::queue_object(int number, std::string_view body) {
    if (queued_.empty()) {
        start_object(number).literal(body);
        end_object();
        return;
    }
    // The body is copied, since the caller's text may be gone when its turn comes.
    queued_.push_back({number, false, std::string(body)});
}

void PdfFile::write_queued(bool wait) {
    while (!queued_.empty()) {
        const Queued& next = queued_.front();
        if (next.stream) {
            if (!wait && !compressor_.front_done()) return;
            write_stream(next.number, next.text, compressor_.front());
            // Popped only after the write, which reads the compressed bytes through a view. Plain
            // objects have no entry here and must not pop one.
            compressor_.pop();
        } else {
            start_object(next.number).literal(next.text);
            end_object();
        }
        queued_.pop_front();
    }
}

void PdfFile::finish(int catalog, int info) {
    write_queued(true);
    // Taken before "xref" is written, since startxref must give the offset of that word.
    const std::size_t table = out_.position();
    // One more than the objects reserved, for entry 0, the head of the free list: five objects
    // give "0 6".
    out_.literal("xref\n0 ").number(static_cast<long long>(offsets_.size() + 1)).literal("\n0000000000 65535 f \n");
    // Readers find an entry by its place, so each is exactly 20 bytes: ten digits and ten more
    // characters. Offset 1234 goes out as 0000001234.
    for (const std::size_t offset : offsets_) out_.number(static_cast<long long>(offset), FieldWidth{10}, Fill::zeros).literal(" 00000 n \n");
    out_.literal("trailer\n<</Size ").number(static_cast<long long>(offsets_.size() + 1));
    out_.literal("/Root ").number(catalog).literal(" 0 R/Info ").number(info).literal(" 0 R>>\nstartxref\n");
    out_.number(static_cast<long long>(table)).literal("\n%%EOF\n");
}

std::string to_unicode_cmap(const std::vector<std::pair<int, char32_t>>& codes) {
    std::string map =
        "/CIDInit/ProcSet findresource begin 12 dict begin begincmap\n"
        "/CIDSystemInfo<</Registry(Adobe)/Ordering(UCS)/Supplement 0>>def\n"
        "/CMapName/Adobe-Identity-UCS def/CMapType 2 def\n"
        "1 begincodespacerange<00><ff>endcodespacerange\n";
    // At most 100 entries to a block, as the format has it.
    for (std::size_t first = 0; first < codes.size(); first += 100) {
        // A full font of 256 codes makes blocks of 100, 100 and 56.
        const std::size_t end = std::min(codes.size(), first + 100);
        map += std::to_string(end - first) + " beginbfchar\n";
        for (std::size_t i = first; i < end; ++i) {
            const auto [code, character] = codes[i];
            char hex[4];
            map += '<';
            map.append(hex, put_hex_byte(hex, static_cast<std::uint8_t>(code)));
            map += "><";
            // UTF-16: a character beyond the first plane as its two surrogates.
            std::uint32_t units[2] = {character, 0};
            if (character > 0xFFFF) {
                // U+20000 less 0x10000 is 0x10000: the upper ten bits give D840, the lower ten
                // DC00.
                units[0] = 0xD800 + ((character - 0x10000) >> 10);
                units[1] = 0xDC00 + ((character - 0x10000) & 0x3FF);
            }
            for (const std::uint32_t unit : units) {
                // The second unit stays zero for a character of the first plane, which then goes
                // out as four digits.
                if (unit == 0) continue;
                // High byte first, as the map requires: U+4E00 is 4E, then 00.
                char* end = put_hex_byte(hex, static_cast<std::uint8_t>(unit >> 8));
                map.append(hex, put_hex_byte(end, static_cast<std::uint8_t>(unit)));
            }
            map += ">\n";
        }
        map += "endbfchar\n";
    }
    return map + "endcmap CMapName currentdict/CMap defineresource pop end end\n";
}

}  // namespace moonleaf
