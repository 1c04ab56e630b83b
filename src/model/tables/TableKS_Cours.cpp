/*
 * Describes the course table to the schema layer, answers questions about one course and fills in
 * new ones. The questions about a single course read its row by number and fall back to false, an
 * empty domain or empty text when the row is missing. The state decides which set of weeks counts:
 * the placed states use the weeks placed, the others the potential weeks. New courses draw their
 * defaults from the time parameters and from the kept tables, which are reached by position, so
 * the schema's list and the enumeration must stay in step.
 */
#include "model/tables/TableKS_Cours.h"

#include "model/parametres/TempsGrille.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/valeurs/TexteMultiLigne.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeCours, Ident, ParenteCours, Etat, DomaineCours, DomainePotentiel, CoursMobile, Compactabilite,
               Fractionnement, AnciennePlace, Place, Duree, NombreSemaines, NumeroMatiere, NumeroPonderationAvantApport,
               NumeroPonderationApresApport, NumeroPonderationT2, NumeroTypologie, NumeroRegroupement,
               NumeroRessourceEchec, CouleurRegroupement, RaisonEchec, Couleur, Familles, Protection, Proprietaire,
               Memo, EffectifCours, Createur, DernierModifiant, DateModif, DerniereModif, CauseReparation, NumeroSite,
               Persistance, NumeroCoursCopie, StatusExportationVelmara, RespecterPauses, AppelOblig)

namespace {
// The kept tables, in constructor order.
enum TableGardeeCours : int32_t {
  // These values are positions in the schema's TablesGardees list. Inserting or moving a table in
  // one without the other makes TableGardee return a different table, and the dynamic_cast in
  // InitialiserNouveau then yields null and a default of 0.
  tgcCopieUtilisateur,
  tgcMatiere,
  tgcPonderation,
  tgcRegroupementCours,
  tgcRessource,
  tgcSite,
  tgcTypologieCours
};

// Shared by EstPose and DomaineDuCours, so that both agree on what counts as placed. A state added
// to this test changes both.
bool EstEtatPose(TypeEtatCours AEtat) {
  return AEtat == TypeEtatCours::Impose || AEtat == TypeEtatCours::TjsPose || AEtat == TypeEtatCours::Pose;
}
}  // namespace

const TSchemaTable& TXiCours_Base::Schema() {
  // Built once, at the first call. The order of Index is a contract with the header, whose
  // accessors and searches use fixed positions: Index(4) must remain ParenteCours and Index(12)
  // NumeroRegroupement, so a new index belongs at the end. The correctors follow the references:
  // each one that allows 0 is reset to 0 when lost, while those that refuse 0 take an initial
  // weighting or typology or, for the subject, use the suppression corrector.
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiCours"),
      .Index = {IndexNonUnique({"Etat", "ParenteCours"}), IndexNonUnique({"NumeroMatiere"}), IndexNonUnique({"Place"}),
                IndexNonUnique({"DernierModifiant.Numero"}), IndexNonUnique({"ParenteCours"}),
                IndexNonUnique({"Proprietaire", "Protection"}), IndexNonUnique({"Createur.Genre", "Createur.Numero"}),
                IndexNonUnique({"DernierModifiant.Genre", "DernierModifiant.Numero"}),
                IndexNonUnique({"NumeroCoursCopie"}), IndexNonUnique({"NumeroPonderationApresApport"}),
                IndexNonUnique({"NumeroPonderationAvantApport"}), IndexNonUnique({"NumeroPonderationT2"}),
                IndexNonUnique({"NumeroRegroupement"}), IndexNonUnique({"NumeroRessourceEchec"}),
                IndexNonUnique({"NumeroSite"}), IndexNonUnique({"NumeroTypologie"})},
      .References = {Reference("Proprietaire", "TXiCopieUtilisateur", ZeroAutorise),
                     Reference("NumeroCoursCopie", "TXiCours", ZeroAutorise),
                     Reference("NumeroMatiere", "TXiMatiere", ZeroRefuse),
                     Reference("NumeroPonderationApresApport", "TXiPonderation", ZeroRefuse),
                     Reference("NumeroPonderationAvantApport", "TXiPonderation", ZeroRefuse),
                     Reference("NumeroPonderationT2", "TXiPonderation", ZeroRefuse),
                     Reference("NumeroRegroupement", "TXiRegroupementCours", ZeroAutorise),
                     Reference("NumeroRessourceEchec", "TXiRessource", ZeroAutorise),
                     Reference("NumeroSite", "TXiSite", ZeroAutorise),
                     Reference("NumeroTypologie", "TXiTypologieCours", ZeroRefuse),
                     ReferenceModifiant(QStringLiteral("Createur"), ZeroAutorise),
                     ReferenceModifiant(QStringLiteral("DernierModifiant"), ZeroAutorise)},
      .TablesGardees = {"TXiCopieUtilisateur", "TXiMatiere", "TXiPonderation", "TXiRegroupementCours", "TXiRessource",
                        "TXiSite", "TXiTypologieCours"},
      // A lost owner or author leaves the course without one: it is not deleted.
      .Correcteurs = {CorrecteurSuppression("NumeroMatiere"),
                      Correcteur("NumeroPonderationAvantApport", TypeCorrectionSchema::ccPonderationInitiale),
                      Correcteur("NumeroPonderationApresApport", TypeCorrectionSchema::ccPonderationInitiale),
                      Correcteur("NumeroPonderationT2", TypeCorrectionSchema::ccPonderationInitiale),
                      Correcteur("NumeroTypologie", TypeCorrectionSchema::ccTypologieInitiale),
                      CorrecteurZero("NumeroRegroupement"), CorrecteurZero("NumeroRessourceEchec"),
                      CorrecteurZero("Proprietaire"), CorrecteurZero("Createur.Numero"),
                      CorrecteurZero("DernierModifiant.Numero"), CorrecteurZero("NumeroSite"),
                      CorrecteurZero("NumeroCoursCopie")},
  };
  return schema;
}

bool TXiCours::EstDeParente(uint32_t ANumero, TypeParenteCours AParente) const {
  const auto* c = static_cast<const TypeCours*>(GetDonneesArticle(ANumero));
  return c && c->ParenteCours == AParente;
}

bool TXiCours::EstImposeOuTjsPose(uint32_t ANumero) const {
  const auto* c = static_cast<const TypeCours*>(GetDonneesArticle(ANumero));
  // Narrower than EstPose: a course in the plain Pose state gives false here.
  return c && (c->Etat == TypeEtatCours::Impose || c->Etat == TypeEtatCours::TjsPose);
}

bool TXiCours::EstPose(uint32_t ANumero) const {
  const auto* c = static_cast<const TypeCours*>(GetDonneesArticle(ANumero));
  return c && EstEtatPose(c->Etat);
}

bool TXiCours::EstSuperposable(uint32_t ANumero) const {
  const auto* c = static_cast<const TypeCours*>(GetDonneesArticle(ANumero));
  return c && c->Fractionnement == TypeGenreFractionnement::Superposable;
}

bool TXiCours::EstSurUneSemaine(uint32_t ANumero) const {
  const auto* c = static_cast<const TypeCours*>(GetDonneesArticle(ANumero));
  // Counts the placed weeks without looking at the state or at DomainePotentiel, so an unplaced
  // course is judged on whatever DomaineCours holds.
  return c && c->DomaineCours.NombreSemaines() == 1;
}

int32_t TXiCours::NombreParParente(TypeParenteCours AParente) {
  TypeCours cle{};
  // The key's default kinship is CoursPere, so this assignment is what makes the count follow
  // AParente.
  cle.ParenteCours = AParente;
  return IndexParente()->NombreCle(cle, 1);
}

TypeDomaine TXiCours::DomaineDuCours(uint32_t ANumero) const {
  const auto* c = static_cast<const TypeCours*>(GetDonneesArticle(ANumero));
  if (!c) return cDomaineVide;
  // With DomaineCours at week 5 and DomainePotentiel at weeks 5 to 10, a course in state Pose
  // returns week 5 alone, and one in state APoser returns weeks 5 to 10.
  return EstEtatPose(c->Etat) ? c->DomaineCours : c->DomainePotentiel;
}

TypeDomaine TXiCours::DomaineSelonGenre(uint32_t ANumero, int32_t AGenre) const {
  const auto* c = static_cast<const TypeCours*>(GetDonneesArticle(ANumero));
  if (!c) return cDomaineVide;
  switch (AGenre) {
    case 0:
      return cDomaineComplet;
    case 1:
      // A set difference: if DomaineCours holds weeks 3 and 4, the result is weeks 1, 2 and 5 to
      // 52. The state is not consulted, unlike in DomaineDuCours.
      return cDomaineComplet - c->DomaineCours;
    case 2:
      return c->DomaineCours;
    case 3:
      return c->DomainePotentiel;
    default:
      return cDomaineVide;
  }
}

int32_t TXiCours::NombreLignesMemo(uint32_t ANumero) const {
  return int32_t(LignesTexte(ChampDe(ANumero, &TypeCours::Memo)).size());
}

void TXiCours::TexteMemo(uint32_t ANumero, int32_t AForme, bool& ATronque, QString& ATexte, const QString& ASeparateur,
                         int32_t ANumeroLigne) const {
  TexteMultiLigne(ChampDe(ANumero, &TypeCours::Memo), AForme, ATronque, ATexte, ASeparateur, ANumeroLigne);
}

void TXiCours::TexteMemo(uint32_t ANumero, int32_t AForme, QString& ATexte, const QString& ASeparateur,
                         int32_t ANumeroLigne) const {
  bool tronque;
  // The truncation flag is dropped here; a caller that must know whether the text was cut needs
  // the other overload.
  TexteMemo(ANumero, AForme, tronque, ATexte, ASeparateur, ANumeroLigne);
}

void TXiCours::InitialiserNouveau(TypeCours& ARecord) {
  // The inherited initialisation runs first so that the values set below are the ones that remain.
  TXiCours_Base::InitialiserNouveau(ARecord);
  ARecord.ParenteCours = TypeParenteCours::CoursSimple;
  // APoser is not a placed state, so EstPose is false for a new course and DomaineDuCours reads
  // its potential weeks.
  ARecord.Etat = TypeEtatCours::APoser;
  // The non-place depends on the grid, hence the call rather than a constant. Without time
  // parameters the place is 0.
  ARecord.Place = FTemps ? FTemps->GetNonPlace() : 0;
  ARecord.Fractionnement = TypeGenreFractionnement::NonFractionnable;
  ARecord.NumeroMatiere = 1;
  auto* ponderations = dynamic_cast<TXiPonderation*>(TableGardee(tgcPonderation));
  // Looked up once and written to the three weighting fields, so a new course starts with the same
  // weighting in each.
  const uint32_t ponderation = ponderations ? ponderations->NumeroPonderationParDefaut() : 0;
  ARecord.NumeroPonderationAvantApport = ponderation;
  ARecord.NumeroPonderationApresApport = ponderation;
  ARecord.NumeroPonderationT2 = ponderation;
  auto* typologies = dynamic_cast<TXiTypologieCours*>(TableGardee(tgcTypologieCours));
  ARecord.NumeroTypologie = typologies ? typologies->NumeroTypologieParDefaut() : 0;
  ARecord.Protection = TypeProtectionAcces::AccesLibre;
  auto* sites = dynamic_cast<TXiSite*>(TableGardee(tgcSite));
  ARecord.NumeroSite = sites ? sites->NumeroSiteParDefaut(TypeSitePour::spCours) : 0;
  ARecord.Persistance = TypePersistance::epBase;
  ARecord.NumeroCoursCopie = 0;
  ARecord.Memo.clear();
}

// The templates of this unit's table, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeCours)

KS_CLASSE_DEFINIE(TXiCours)

}  // namespace ks
