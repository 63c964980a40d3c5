/*
 * Accepts the text when either layout check does, trying CGATS first.
 */
#include "measurement/isMeasurementText.h"

#include "measurement/CgatsSheet.h"
#include "measurement/PlainTable.h"

bool isMeasurementText(std::string_view bytes)
{
    return hasCgatsStructure(bytes) || isPlainTableText(bytes);
}
