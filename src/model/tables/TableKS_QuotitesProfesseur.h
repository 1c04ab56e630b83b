// The service quota of a teacher spread over the weeks of the year: one row
// per teacher, one value per week.
//
// A new row for a teacher (InitialiserQuotites) divides a yearly quota over
// weeks: with the apprentice-training mode on, the teacher's service over the
// weeks of the teacher's status (of the default status when the teacher has
// none or is no resource, with that status's quota); with it off, the
// teacher's service over the 52 weeks. The division is whole (104 over 52
// weeks gives 2 a week, 100 gives 1). A status that applies on no week leaves
// every week at 0: there is nothing to divide the quota over, and refusing
// would stop a teacher's row from being made at all.
//
// Threads: the main thread. Ownership: the base owns the table; the
// parameter sets it is given are the base's (not counted).
#pragma once

#include "model/calendrier/Domaine.h"
#include "model/tables/SchemaTable.h"

namespace ks {

struct IConfigurationModele;
struct IStatutProfesseurModele;

struct TypeQuotitesProfesseur {
  uint32_t Ident = 0;
  uint32_t NumeroProfesseur = 0;                // resources
  TypeFixedArrayOfValeurHebdomadaire Quotites;  // the quota of each week
};
KS_TYPE_RECORD_DECLAREE(TypeQuotitesProfesseur)

KS_TABLE_EXTERNE(TypeQuotitesProfesseur)
class TXiQuotitesProfesseur_Base : public TXiSchema<TypeQuotitesProfesseur> {
  KS_TABLE_SCHEMA(TXiQuotitesProfesseur_Base, TypeQuotitesProfesseur)
  // The teacher's row; 0 when none.
  uint32_t NumeroParProfesseur(uint32_t AProfesseur) { return TrouverPremier(IndexProfesseur(), AProfesseur); }

  TIndexComparaison<TypeQuotitesProfesseur>* IndexProfesseur() const { return Index(0); }
};

class TXiQuotitesProfesseur : public TXiQuotitesProfesseur_Base {
  KS_CLASSE_DECLAREE(TXiQuotitesProfesseur, TXiQuotitesProfesseur_Base)
 public:
  // The base's configuration and teacher-status sets (nil: the mode is off).
  TXiQuotitesProfesseur(TBaseXi* ABase, IConfigurationModele* AConfiguration,
                        IStatutProfesseurModele* AStatutProfesseur)
      : TXiQuotitesProfesseur_Base(ABase), FConfiguration(AConfiguration), FStatutProfesseur(AStatutProfesseur) {}

  // ARecord: a new row for AProfesseur (0: none) with its weekly quotas (see above).
  void InitialiserQuotites(uint32_t AProfesseur, TypeQuotitesProfesseur& ARecord);

 private:
  IConfigurationModele* FConfiguration;
  IStatutProfesseurModele* FStatutProfesseur;  // kept for the set's later readers
};

}  // namespace ks
