#pragma once

// The display model of each JSON kind, from its decoded record. Pure.

#include "loading/KVRRecords.h"
#include "loading/VLPVRXRecords.h"
#include "model/QLDocument.h"

#include <string>

QLDocument::KvrV1 assembleKvrV1(const QLKVRv1JSON& profile, const std::string& baseName);
// Takes the samples over from `profile`.
QLDocument::KvrV3 assembleKvrV3(QLKVRv3JSON profile, const std::string& baseName);
QLDocument::Kvrc assembleKvrc(const QLKVRComponentJSON& component, const std::string& baseName);
QLDocument::Vlp assembleVlp(const QLVLPJSON& process, const std::string& baseName);
QLDocument::Vrx assembleVrx(const QLVRXJSON& profile, const std::string& baseName);
