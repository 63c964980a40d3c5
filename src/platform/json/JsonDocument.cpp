#include "platform/json/JsonDocument.h"

#include "platform/io/adviseHugePages.h"
#include "platform/json/ValueAccess.h"
#include "platform/json/widenLongIntegers.h"

#include <new>
#include <string>

namespace platform::json {

static_assert(kParsePadding == simdjson::SIMDJSON_PADDING);

namespace {

// Nesting is limited to the parser's default of 1024 levels; a deeper text is
// refused as malformed. Decoding recurses only as deep as the records nest,
// never into members that no record lists, so no text can exhaust the stack.
//
// One parser per thread, lent to one Document at a time. A parser's buffers
// grow to the largest text it has seen; keeping them spares the allocation
// and the page faults that otherwise cost several times the parse itself.
// Nothing of one text is visible in the next: the parser overwrites its
// buffers and a Document borrows it exclusively.
thread_local simdjson::dom::parser t_parser;
thread_local bool t_parserLent = false;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Grows the parser's buffers for a large text before the parse touches them,
// backed by huge pages where the system allows: the first touch of tens of
// megabytes of fresh memory otherwise costs more than the parse. The sizes
// are lower bounds of what the parser allocates (a word of tape, an index and
// a byte of strings per byte of text). A failure is left to the parse, which
// reports it as it would have.
void prepareForLargeText(simdjson::dom::parser& parser, std::size_t size)
{
    if (size < platform::kHugePageWorthwhileBytes || parser.capacity() >= size)
        return;
    if (size > parser.max_capacity() || parser.allocate(size, parser.max_depth()) != simdjson::SUCCESS
        || parser.doc.allocate(size) != simdjson::SUCCESS)
        return;
    platform::adviseHugePages(parser.doc.tape.get(), size * sizeof(std::uint64_t));
    platform::adviseHugePages(parser.doc.string_buf.get(), size);
    if (parser.implementation)
        platform::adviseHugePages(parser.implementation->structural_indexes.get(), size * sizeof(std::uint32_t));
}

} // namespace

struct Document::Impl {
    simdjson::dom::parser* parser = nullptr;
    std::unique_ptr<simdjson::dom::parser> ownParser;
    ParseStatus status = ParseStatus::malformed;
    simdjson::dom::element root;

    Impl()
    {
        if (!t_parserLent) {
            t_parserLent = true;
            parser = &t_parser;
        } else {
            ownParser = std::make_unique<simdjson::dom::parser>();
            parser = ownParser.get();
        }
    }

    ~Impl()
    {
        if (parser == &t_parser)
            t_parserLent = false;
    }

    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    simdjson::error_code run(std::string_view text, std::size_t spareBytes)
    {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        prepareForLargeText(*parser, text.size());
        return parser->parse(bytes, text.size(), spareBytes < kParsePadding).get(root);
    }
};

Document::Document(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Document Document::parse(std::string_view text, std::size_t spareBytes)
{
    auto impl = std::make_unique<Impl>();

    // A UTF-8 byte-order mark before the text is skipped, as text readers
    // of this platform do; other encodings (UTF-16, UTF-32) are refused as
    // malformed UTF-8.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    simdjson::error_code error = impl->run(text, spareBytes);

    // The parser holds integers in 64 bits and refuses longer ones, yet they
    // are valid numbers of the double range. Such a text is parsed again with
    // those integers marked as floating point; it is rare, so the copy costs
    // nothing that matters.
    if (error == simdjson::NUMBER_ERROR) {
        const std::string widened = widenLongIntegers(text);
        if (widened.size() != text.size())
            error = impl->run(widened, widened.capacity() - widened.size());
    }

    switch (error) {
    case simdjson::SUCCESS:
        impl->status = ParseStatus::ok;
        break;
    case simdjson::MEMALLOC:
    case simdjson::CAPACITY:
        impl->status = ParseStatus::tooLarge;
        break;
    default:
        impl->status = ParseStatus::malformed;
        break;
    }
    return Document(std::move(impl));
}

ParseStatus Document::status() const
{
    return m_impl->status;
}

std::optional<Value> Document::root() const
{
    if (m_impl->status != ParseStatus::ok)
        return std::nullopt;
    return ValueAccess::wrap(m_impl->root);
}

} // namespace platform::json
