/*
 * Describes the table of weekly quotas and prepares a teacher's new row. InitialiserQuotites
 * resets the record, chooses a yearly quota and the weeks it covers, then writes the quotient in
 * those weeks; the record is filled for the caller and not added here.
 */
#include "model/tables/TableKS_QuotitesProfesseur.h"

#include "model/parametres/ConfigurationModele.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_StatutProfesseur.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeQuotitesProfesseur, Ident, NumeroProfesseur, Quotites)

const TSchemaTable& TXiQuotitesProfesseur_Base::Schema() {
  // InitialiserQuotites casts TableGardee(0) to the resources and TableGardee(1) to the statuses
  // with no check at run time, so the order of TablesGardees must stay as it is.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiQuotitesProfesseur"),
      .Index = {IndexUnique({"NumeroProfesseur"})},
      .References = {Reference("NumeroProfesseur", "TXiRessource", ZeroRefuse)},
      .TablesGardees = {"TXiRessource", "TXiStatutProfesseur"},
      .Correcteurs = {CorrecteurSuppression("NumeroProfesseur")},
  };
  return schema;
}

void TXiQuotitesProfesseur::InitialiserQuotites(uint32_t AProfesseur, TypeQuotitesProfesseur& ARecord) {
  InitialiserNouvelArticle(ARecord);
  auto* ressources = static_cast<TXiRessource*>(TableGardee(0));
  const auto* professeur = AProfesseur != 0 && ressources
                               ? static_cast<const TypeRessource*>(ressources->GetDonneesArticle(AProfesseur))
                               : nullptr;
  if (FConfiguration && FConfiguration->CFAActive()) {
    // The default status's quota and weeks, unless the teacher's own status exists.
    auto* statuts = static_cast<TXiStatutProfesseur*>(TableGardee(1));
    // These starting values stand when there is no status table, or neither a default status nor
    // one of the teacher's: the set of weeks is then empty and nothing is divided.
    int32_t quotite = 0;
    TypeDomaine semaines;
    if (statuts) {
      if (const auto* defaut =
              static_cast<const TypeStatutProfesseur*>(statuts->GetDonneesArticle(statuts->NumeroStatutParDefaut()))) {
        quotite = defaut->Quotite;
        semaines = defaut->DomaineApplication;
      }
      const auto* statut = professeur ? static_cast<const TypeStatutProfesseur*>(
                                            statuts->GetDonneesArticle(professeur->NumeroStatut))
                                      : nullptr;
      // Quota and weeks are replaced together, so the teacher's service is never spread over the
      // default status's weeks. A service of 720 on a status of 36 weeks gives 20 a week; 730 also
      // gives 20, the remainder being dropped.
      if (statut) {
        quotite = professeur->QuotiteService;
        semaines = statut->DomaineApplication;
      }
    }
    const int32_t nombreSemaines = semaines.NombreSemaines();
    // No week to divide over: every week stays at 0.
    if (nombreSemaines != 0) ARecord.Quotites.Remplir(quotite / nombreSemaines, semaines);
  } else {
    const int32_t quotite = professeur ? professeur->QuotiteService : 0;
    ARecord.Quotites.Remplir(quotite / 52, cDomaineComplet);
  }
  ARecord.NumeroProfesseur = AProfesseur;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeQuotitesProfesseur)

KS_CLASSE_DEFINIE(TXiQuotitesProfesseur)

}  // namespace ks
