// What the stored tables' fuzz target (stockage/NetXiKS_fuzz.cpp) shares with
// its seeds, written apart (stockage/NetXiKSGraines*_fuzz.cpp) because they
// need the stored record types of many tables, which the target does not:
// together they took 2.8 GB to compile.
// Only tests, benchmarks and fuzz targets include this folder.
#pragma once

#include <QByteArray>
#include <span>

#include "core/testing/Fuzz.h"

namespace ks {
class TNetXi;
namespace essai {
struct TStandStockage;

// The names of the stored tables the target reads, the first byte's rank.
std::span<const char* const> TablesStockeesFuzzNetXiKS();
// The first byte that picks the table named ANom (1, the first table, for a
// name not in the list).
char RangFuzzNetXiKS(const char* ANom);
// The descriptor whose stored record holds references, a short string, a
// week set, a set and dynamic arrays (over the civilities), in AStand's base.
TNetXi* DescripteurFuzzNetXiKS(TStandStockage& AStand);
// ADescripteur's stored block.
QByteArray EcrireBlocFuzzNetXiKS(TNetXi* ADescripteur);
// The seeds of the people's tables, and of the course models' and requests'.
void GrainesFuzzNetXiKSPersonnes(fuzz::TGraines& Graines);
void GrainesFuzzNetXiKSDemandes(fuzz::TGraines& Graines);
}  // namespace essai
}  // namespace ks
