#include "platform/json/JsonDocument.h"

#include "platform/io/adviseHugePages.h"
#include "platform/json/ValueAccess.h"

#include <new>
#include <optional>

namespace platform::json {

static_assert(kParsePadding == simdjson::SIMDJSON_PADDING);

namespace {

// One parser per thread, lent to one Document at a time. A parser's buffers
// grow to the largest text it has seen; keeping them spares the allocation
// and the page faults that otherwise cost several times the indexing.
// Nothing of one text is visible in the next: the parser overwrites its
// buffers and a Document borrows it exclusively.
thread_local ondemand::parser t_parser;
thread_local bool t_parserLent = false;

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

#if INKPEEK_SIMDJSON_INDEX_REACHABLE
// The parser keeps its index private, yet for a large text the first touch
// of the index costs more than the indexing. An explicit instantiation may
// name a private member (the one exemption from access checks C++ has), so
// this pair reaches it, in the one parser version whose layout was checked;
// the build takes the ordinary path below with any other.
static_assert(simdjson::SIMDJSON_VERSION_MAJOR == 3 && simdjson::SIMDJSON_VERSION_MINOR == 0
        && simdjson::SIMDJSON_VERSION_REVISION == 1,
    "the parser's index is reached only in the version whose layout is known");

struct ParserImplementation {
    using Member = std::unique_ptr<simdjson::internal::dom_parser_implementation> ondemand::parser::*;
    friend Member member(ParserImplementation);
};

template <ParserImplementation::Member Private>
struct ExposeParserImplementation {
    friend ParserImplementation::Member member(ParserImplementation) { return Private; }
};

template struct ExposeParserImplementation<&ondemand::parser::implementation>;

void adviseIndex(ondemand::parser& parser, std::size_t size)
{
    if (const auto& implementation = parser.*member(ParserImplementation {}))
        platform::adviseHugePages(implementation->structural_indexes.get(), size * sizeof(std::uint32_t));
}
#else
// The index is allocated by the parser and touched as it is filled.
void adviseIndex(ondemand::parser&, std::size_t) { }
#endif

// Grows the parser's index for a large text before indexing touches it,
// backed by huge pages where the system allows. The index holds a 32-bit
// position per structural character; its untouched end costs nothing. A
// failure is left to the indexing, which reports it as it would have.
void prepareForLargeText(ondemand::parser& parser, std::size_t size)
{
    if (size < platform::kHugePageWorthwhileBytes || parser.capacity() >= size)
        return;
    if (size > parser.max_capacity() || parser.allocate(size, parser.max_depth()) != simdjson::SUCCESS)
        return;
    adviseIndex(parser, size);
}

// Whether the walk has read the whole text: the parser tells it only as the
// absence of a current location.
bool atEnd(ondemand::document& document)
{
    return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

// Checks a top-level scalar, which the parser reads by its own rules.
void checkScalarRoot(ondemand::document& document, ondemand::json_type type)
{
    simdjson::error_code error = simdjson::SUCCESS;
    switch (type) {
    case ondemand::json_type::number:
        error = document.get_double().error();
        break;
    case ondemand::json_type::string:
        error = document.get_string().error();
        break;
    case ondemand::json_type::boolean:
        error = document.get_bool().error();
        break;
    case ondemand::json_type::null: {
        bool isNull = false;
        error = document.is_null().get(isNull);
        if (!error && !isNull)
            error = simdjson::INCORRECT_TYPE;
        break;
    }
    default:
        error = simdjson::TAPE_ERROR;
        break;
    }
    if (error)
        throw MalformedText {};
}

ondemand::json_type rootType(ondemand::document& document)
{
    ondemand::json_type type {};
    if (document.type().get(type))
        throw MalformedText {};
    return type;
}

bool isContainer(ondemand::json_type type)
{
    return type == ondemand::json_type::array || type == ondemand::json_type::object;
}

ondemand::value rootValue(ondemand::document& document)
{
    ondemand::value root;
    if (document.get_value().get(root))
        throw MalformedText {};
    return root;
}

// Checks the whole text; `document` is at its start.
void checkText(ondemand::document& document)
{
    const ondemand::json_type type = rootType(document);
    if (isContainer(type))
        ValueAccess::check(rootValue(document), 0);
    else
        checkScalarRoot(document, type);
    if (!atEnd(document))
        throw MalformedText {};
}

} // namespace

struct Document::Impl {
    ondemand::parser* parser = nullptr;
    std::unique_ptr<ondemand::parser> ownParser;
    // The text copied with the parser's padding, when its own buffer has none.
    std::optional<simdjson::padded_string> copy;
    ParseStatus status = ParseStatus::malformed;
    TextUse use = TextUse::keep;
    bool released = false;
    ondemand::document document;
    // The indexed text, for indexing it again after a walk that met a fault:
    // the parser then gives up the document, which cannot be rewound.
    std::string_view indexedText;
    std::size_t indexedSpareBytes = 0;

    Impl()
    {
        if (!t_parserLent) {
            t_parserLent = true;
            parser = &t_parser;
        } else {
            ownParser = std::make_unique<ondemand::parser>();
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

    simdjson::error_code index(std::string_view text, std::size_t spareBytes)
    {
        if (spareBytes < kParsePadding) {
            copy.emplace(text);
            if (copy->size() != text.size())
                return simdjson::MEMALLOC;
            text = *copy;
            spareBytes = kParsePadding;
        }
        indexedText = text;
        indexedSpareBytes = spareBytes;
        prepareForLargeText(*parser, text.size());
        return iterate();
    }

    simdjson::error_code iterate()
    {
        return parser->iterate(indexedText.data(), indexedText.size(), indexedText.size() + indexedSpareBytes)
            .get(document);
    }

    // The document ready to be walked from its start.
    ondemand::document& restarted()
    {
        if (document.is_alive())
            document.rewind();
        else if (iterate())
            throw MalformedText {};
        return document;
    }
};

Document::Document(std::unique_ptr<Impl> impl)
    : m_impl(std::move(impl))
{
}

Document::Document(Document&&) noexcept = default;
Document& Document::operator=(Document&&) noexcept = default;
Document::~Document() = default;

Document Document::parse(std::string_view text, std::size_t spareBytes, TextUse use)
{
    auto impl = std::make_unique<Impl>();
    impl->use = use;

    // A UTF-8 byte-order mark before the text is skipped, as text readers
    // of this platform do; other encodings (UTF-16, UTF-32) are refused as
    // malformed UTF-8.
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());

    switch (impl->index(text, spareBytes)) {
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

bool Document::textReleased() const
{
    return m_impl->released;
}

bool Document::walkImpl(void* context, bool (*decode)(void*, Value), bool checking)
{
    if (m_impl->status != ParseStatus::ok || m_impl->released)
        return false;
    Walk walk;
    walk.checking = checking;
    walk.released = &m_impl->released;
    if (checking && m_impl->use == TextUse::walkOnce)
        walk.releasableText = m_impl->indexedText;
    try {
        ondemand::document& document = m_impl->restarted();
        const ondemand::json_type type = rootType(document);
        if (!isContainer(type)) {
            if (checking)
                checkText(document);
            return false;
        }
        ondemand::value root = rootValue(document);
        const bool decoded = decode(context, ValueAccess::wrap(root, 0, &walk));
        if (!checking)
            return decoded;
        // A failed decode has checked what it passed; the rest is checked here.
        if (!decoded && ValueAccess::unread(root))
            ValueAccess::check(root, 0);
        if (!atEnd(document))
            throw MalformedText {};
        return decoded;
    } catch (const MalformedText&) {
        if (checking)
            m_impl->status = ParseStatus::malformed;
        return false;
    }
}

} // namespace platform::json
