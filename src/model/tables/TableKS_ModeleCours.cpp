/*
 * Describes how course templates are stored and linked to other tables, and fills in a new
 * template's starting values. The schema names the indexes, references, kept tables and
 * correctors; the header's lookups then reach the indexes by position. Creating a template goes
 * through InitialiserNouveau, which asks the four kept tables for their defaults and takes the
 * duration from the time grid.
 */
#include "model/tables/TableKS_ModeleCours.h"

#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeModeleCours, Ident, Nom, Duree, ProprietaireModele, CoursMobile, Fractionnement, NumeroTypologie,
               NumeroPonderationAvantApport, NumeroPonderationApresApport, NumeroSite, Effectif, Memo, ProtectionCours,
               AccesLimiteUtilProfil, RespectDesPauses, PresenceObligatoire, StatutExportationVelmara,
               IndispoParDefaut, VoeuParDefaut)

namespace {
// The kept tables, in constructor order (after the time grid).
enum TableGardeeModeleCours : int32_t { tgmcCopieUtilisateur, tgmcPonderation, tgmcSite, tgmcTypologieCours };
}  // namespace

const TSchemaTable& TXiModeleCours_Base::Schema() {
  // Two orders matter here. The header calls Index(0), Index(1) and Index(5) for name, owner and
  // typology, so moving an entry of .Index redirects those searches. The .TablesGardees list must
  // match TableGardeeModeleCours, whose values are passed to TableGardee.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiModeleCours"),
      .Index = {IndexUnique({"Nom"}), IndexNonUnique({"ProprietaireModele"}),
                IndexNonUnique({"NumeroPonderationApresApport"}), IndexNonUnique({"NumeroPonderationAvantApport"}),
                IndexNonUnique({"NumeroSite"}), IndexNonUnique({"NumeroTypologie"})},
      .References = {Reference("ProprietaireModele", "TXiCopieUtilisateur", ZeroAutorise),
                     Reference("NumeroPonderationApresApport", "TXiPonderation", ZeroRefuse),
                     Reference("NumeroPonderationAvantApport", "TXiPonderation", ZeroRefuse),
                     Reference("NumeroSite", "TXiSite", ZeroAutorise),
                     Reference("NumeroTypologie", "TXiTypologieCours", ZeroRefuse)},
      .TablesGardees = {"TXiCopieUtilisateur", "TXiPonderation", "TXiSite", "TXiTypologieCours"},
      // The owner allows 0: a lost one is set to 0, the template is kept.
      .Correcteurs = {CorrecteurZero("ProprietaireModele"),
                      Correcteur("NumeroTypologie", TypeCorrectionSchema::ccTypologieInitiale),
                      Correcteur("NumeroPonderationAvantApport", TypeCorrectionSchema::ccPonderationInitiale),
                      Correcteur("NumeroPonderationApresApport", TypeCorrectionSchema::ccPonderationInitiale),
                      CorrecteurZero("NumeroSite")},
  };
  return schema;
}

// With a grid of 4 places per hour the result is 2 * 4 = 8 places.
int32_t TXiModeleCours::DureeParDefaut() const { return FTemps ? 2 * FTemps->GetPlacesParHeure() : 0; }

void TXiModeleCours::InitialiserNouveau(TypeModeleCours& ARecord) {
  // The base initialisation runs first so that the values set below are the ones that remain.
  TXiModeleCours_Base::InitialiserNouveau(ARecord);
  ARecord.ProprietaireModele = CopieUtilisateurCourante(TableGardee(tgmcCopieUtilisateur));
  ARecord.Duree = DureeParDefaut();
  // The cast gives nil when the kept table is absent or of another class, and the number then
  // falls back to 0. The schema marks this reference ZeroRefuse, unlike the owner and the site.
  auto* typologies = dynamic_cast<TXiTypologieCours*>(TableGardee(tgmcTypologieCours));
  ARecord.NumeroTypologie = typologies ? typologies->NumeroTypologieParDefaut() : 0;
  auto* ponderations = dynamic_cast<TXiPonderation*>(TableGardee(tgmcPonderation));
  // Looked up once, so both weightings of a new template start out equal.
  const uint32_t ponderation = ponderations ? ponderations->NumeroPonderationParDefaut() : 0;
  ARecord.NumeroPonderationAvantApport = ponderation;
  ARecord.NumeroPonderationApresApport = ponderation;
  auto* sites = dynamic_cast<TXiSite*>(TableGardee(tgmcSite));
  ARecord.NumeroSite = sites ? sites->NumeroSiteParDefaut(TypeSitePour::spAutre) : 0;
  ARecord.Fractionnement = TypeGenreFractionnement::NonFractionnable;
  ARecord.StatutExportationVelmara = TypeStatusExportationVelmara::SPN_ExporterNotation;
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeModeleCours)

KS_CLASSE_DEFINIE(TXiModeleCours)

}  // namespace ks
