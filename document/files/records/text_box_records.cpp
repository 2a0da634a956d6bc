// The text box container: the caret point and the page of text.
#include <array>
#include <memory>

#include "document/files/records/object_records.h"
#include "document/files/records/page_records.h"
#include "document/streams/used_list.h"
#include "document/text/page_object.h"
#include "engine/core/field_io.h"

namespace captrix {

// Only the first page is written; a reader keeps only the first page.
void TPageObject::WriteStream(RecordWriter& writer) const {
  using namespace object_tags;
  TGObject::WriteStream(writer);
  const std::uint64_t box = writer.BeginContainer(kTextBox);
  std::array<std::uint8_t, 8> point{};
  FieldWriter fields(point);
  fields.I32(caret.x);
  fields.I32(caret.y);
  writer.WriteStruct(kCaret, point);
  const std::uint64_t page = writer.BeginContainer(kPage);
  WritePageRecords(*page_, writer);
  writer.EndContainer(kPage, page);
  writer.EndContainer(kTextBox, box);
}

void TPageObject::ReadStream(RecordReader& reader, std::int32_t length) {
  using namespace object_tags;
  std::unique_ptr<TLPage> page;
  // Without a stored caret the text's start serves: the tree reader puts
  // the caret there anyway.
  TextPoint stored_caret{Rectangle().left, Rectangle().top};
  reader.ForEachRecord(length, [&](const RecordHeader& header) {
    switch (header.tag) {
      case kPage:
        reader.ReadNested(header, [&](const RecordHeader& record) {
          std::unique_ptr<TLPage> read = ReadPageRecords(reader, record.length, *current_font_);
          // A further page would be neither shown nor written again.
          if (page == nullptr) {
            page = std::move(read);
          }
        });
        return true;
      case kCaret: {
        std::array<std::uint8_t, 8> point{};
        reader.ReadStruct(header, point);
        FieldReader fields(point);
        stored_caret.x = fields.I32();
        stored_caret.y = fields.I32();
        return true;
      }
      default:
        return false;
    }
  });
  if (page == nullptr) {
    throw FormatFailure(hr::kFail);
  }
  // The old page goes only now that a new one is read whole.
  page_ = std::move(page);
  page_->x = Rectangle().left;
  page_->y = Rectangle().top;
  page_->Layout(SaturateToInt32(std::int64_t{Rectangle().right} - Rectangle().left));
  caret = page_->SnapToCaret(stored_caret);
  anchor = caret;
  end = caret;
}

void TPageObject::CollectResources(UsedList<TLFont>& fonts, UsedList<TLNEffectList>& lists,
                                   UsedList<AISymbol>& /*symbols*/) const {
  for (const TLParagraph* p = page_->Paragraphs().First(); p != nullptr; p = p->Next()) {
    fonts.Add(p->Font());
    lists.Add(p->Effects());
    for (const TLString* line = p->Lines().First(); line != nullptr; line = line->Next()) {
      for (const TLSymbol* s = line->Symbols().First(); s != nullptr; s = s->Next()) {
        fonts.Add(s->Font());
        lists.Add(s->Effects());
      }
    }
  }
}

}  // namespace captrix
