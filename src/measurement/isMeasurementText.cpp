#include "measurement/isMeasurementText.h"

#include "measurement/CgatsSheet.h"

bool isMeasurementText(std::string_view bytes)
{
    return hasCgatsStructure(bytes);
}
