// The courses of an export to the school-records product: which are
// exported, and their preparation inside a simulation of the base, where
// each placed course is split into one course per exported week and its
// classes and parts are replaced by one group made of them (the product
// grades per group).
//
// The preparation goes through the base's business services, so each
// split and each group obeys the rules a client's would; a split or a group
// the services refuse leaves that course as it was. It must run inside a
// simulation transaction of the base (ExporterVersVelmara opens it and rolls
// it back): nothing it changes outlives the export.
//
// Threads: the main thread.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

#include "core/objects/ObjetInterfacable.h"
#include "model/calendrier/Domaine.h"
#include "model/objets/TableauIndices.h"

namespace ks {

class TBaseXiKS;
struct TypeCours;

// A group the preparation made: its name and the article numbers of its
// components (classes, TD and options), sorted.
struct TGroupeEtComposition {
  QString FNomGroupe;
  Ptr<TTableauIndices> FTableComposants = Nouveau<TTableauIndices>(16, true);
};
using TListeGroupesEtCompositions = std::vector<TGroupeEtComposition>;

// What one export works on.
struct TEtatExportVelmara {
  TDateTime DateDebut = 0;  // whole days
  TDateTime DateFin = 0;
  TypeDomaine Semaines;             // the exported weeks
  std::set<uint32_t> Cours;         // the placed courses, one week each
  std::set<uint32_t> GroupesCrees;  // the groups the preparation made
};

// The diagnostic bits of a course (only those of the mask 365 keep a course out).
inline constexpr uint16_t cMasqueDiagnosticExport = 365;
uint16_t DiagnosticExportCours(TBaseXiKS& ABase, const TypeCours& ACours);
// The course's weeks among the exported ones meet the period.
bool CoursDansPeriode(TBaseXiKS& ABase, const TEtatExportVelmara& AEtat, const TypeCours& ACours);
// Whether ACours goes into the course files.
bool EstCoursExporte(TBaseXiKS& ABase, const TEtatExportVelmara& AEtat, uint32_t ACours);
// The weeks a course is written with: its placed weeks when placed, else its potential ones.
TypeDomaine SemainesDuCours(const TypeCours& ACours);
bool CoursPlace(const TypeCours& ACours);

// Splits and regroups the placed courses to export (see the header), filling
// AEtat.Cours and AEtat.GroupesCrees; appends each group made to AListeGroupes.
void PreparerCoursExportes(TBaseXiKS& ABase, TEtatExportVelmara& AEtat, TListeGroupesEtCompositions& AListeGroupes);

// The group whose components are exactly AComposants (sorted); 0 when none.
uint32_t GroupeDeComposition(TBaseXiKS& ABase, const std::vector<uint32_t>& AComposants);

}  // namespace ks
