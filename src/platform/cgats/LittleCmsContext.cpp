/*
 * Gives a LittleCMS context a memory handler that charges block sizes to a budget. The constructor
 * registers the budget as the context's user data, and the handler's functions look it up there
 * again on each call. Allocation adds a block's size to the total and release reads that size back
 * from the block's header.
 */
#include "platform/cgats/LittleCmsContext.h"

#include "platform/cgats/LittleCms.h"

#include <lcms2_plugin.h>

#include <cstdlib>
#include <cstring>

namespace platform::cgats {

namespace {

// Each block starts with its size, so that freeing can give it back to the
// budget; the header keeps the block's alignment.
constexpr std::size_t kHeader = alignof(std::max_align_t);

LittleCmsContext::Budget* budgetOf(cmsContext context)
{
    return context ? static_cast<LittleCmsContext::Budget*>(littleCms().cmsGetContextUserData(context)) : nullptr;
}

// The check subtracts rather than adds so that it cannot overflow, which relies on used never
// passing limit. With a limit of 100 and 90 used, a request for 20 exceeds the remaining 10 and
// gets null. The header's own bytes are not charged.
void* allocate(cmsContext context, cmsUInt32Number size)
{
    LittleCmsContext::Budget* budget = budgetOf(context);
    if (budget && size > budget->limit - budget->used)
        return nullptr;
    auto* block = static_cast<unsigned char*>(std::malloc(kHeader + size));
    if (!block)
        return nullptr;
    std::memcpy(block, &size, sizeof size);
    if (budget)
        budget->used += size;
    return block + kHeader;
}

void release(cmsContext context, void* pointer)
{
    if (!pointer)
        return;
    auto* block = static_cast<unsigned char*>(pointer) - kHeader;
    cmsUInt32Number size;
    std::memcpy(&size, block, sizeof size);
    // A block allocated when no budget was found was never charged, so the subtraction stops at
    // zero instead of wrapping round.
    if (LittleCmsContext::Budget* budget = budgetOf(context))
        budget->used -= size < budget->used ? size : budget->used;
    std::free(block);
}

// Old and new block are both charged during the copy: at a limit of 100, growing a block of 40 to
// 70 fails, since only 60 remain. On failure the old block stays valid and charged.
void* reallocate(cmsContext context, void* pointer, cmsUInt32Number newSize)
{
    void* fresh = allocate(context, newSize);
    if (!fresh || !pointer)
        return fresh;
    cmsUInt32Number oldSize;
    std::memcpy(&oldSize, static_cast<unsigned char*>(pointer) - kHeader, sizeof oldSize);
    std::memcpy(fresh, pointer, oldSize < newSize ? oldSize : newSize);
    release(context, pointer);
    return fresh;
}

void ignoreMessage(cmsContext, cmsUInt32Number, const char*) { }

} // namespace

LittleCmsContext::LittleCmsContext(std::size_t budgetBytes)
    : m_budget { budgetBytes, 0 }
{
    static cmsPluginMemHandler memory {
        { cmsPluginMagicNumber, LCMS_VERSION, cmsPluginMemHandlerSig, nullptr },
        allocate, release, reallocate, nullptr, nullptr, nullptr
    };
    // The handler is shared by all contexts; only the user data pointer tells their budgets apart.
    // The library keeps that pointer, so m_budget must stay in place until the context is deleted.
    m_context = littleCms().cmsCreateContext(&memory, &m_budget);
    if (m_context)
        littleCms().cmsSetLogErrorHandlerTHR(m_context, ignoreMessage);
}

LittleCmsContext::~LittleCmsContext()
{
    if (m_context)
        littleCms().cmsDeleteContext(m_context);
}

} // namespace platform::cgats
