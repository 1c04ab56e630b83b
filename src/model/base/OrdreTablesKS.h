// The planning's table list (ListeTablesKS.def) as data, and the checks of
// the orders that hold on it.
//
// The list gives three orders at once: the base makes its tables in it, the
// persisted base registers and writes them in it (a table's rank is its
// place in the file, which older files fix), and the verifier's list is
// drawn from it (VerificateurBaseKS.h). What the base checks when it makes
// its tables (TBaseXiKS::CreerTables), and a test with it:
//   - the ranks run from 1 without gap or repeat, in the list's order, so
//     that the four parts the tables are made in follow one another;
//   - a name and a registered name are each used once;
//   - the tables of the base are those of the list, in its order, and each
//     comes after every table it keeps (TSchemaTable::TablesGardees).
// A fault is a fault of the list, not of a file: std::logic_error.
#pragma once

#include <QString>
#include <cstdint>
#include <span>

namespace ks {

class TBaseXi;

// One line of the list as the base reads it.
struct TDescriptionTableKS {
  int32_t Rang;            // from 1
  const char* Nom;         // "Cours": the class TXiCours
  const char* NomInscrit;  // "COURS"
  bool EnMemoire;          // false: a table only older files carry (KS_LIGNE_TABLE_ANCIENNE)
};

// Every line, in the list's order (152).
std::span<const TDescriptionTableKS> DescriptionsTablesKS();

// The first fault of the list ALignes (ranks, names), empty when none.
QString DefautListeTablesKS(std::span<const TDescriptionTableKS> ALignes);

// The first fault of the tables of ABase against the list ALignes (the
// in-memory lines, in order, then nothing more; each table after the tables
// it keeps), empty when none.
QString DefautTablesBaseKS(const TBaseXi& ABase, std::span<const TDescriptionTableKS> ALignes);

// Both checks over DescriptionsTablesKS(); std::logic_error naming the fault.
void VerifierOrdreTablesKS(const TBaseXi& ABase);

}  // namespace ks
