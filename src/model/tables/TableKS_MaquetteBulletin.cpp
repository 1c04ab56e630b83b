#include "model/tables/TableKS_MaquetteBulletin.h"

#include "core/objects/ChainesRessources.h"
#include "model/tables/TableCP_Entete.h"

// The texts keep the identifiers language modules already translate.
KS_CHAINE_RESSOURCE(Glossaire_BulletinEtReleve, TitreBulletinParDefaut, "Bulletin du <<Période>>")
KS_CHAINE_RESSOURCE(Glossaire_BulletinEtReleve, TitreReleveParDefaut, "Relevé du <<Période>>")
KS_CHAINE_RESSOURCE(Glossaire_BulletinEtReleve, EnTeteParDefaut, "QUARN SOLVANE")
KS_CHAINE_RESSOURCE(Glossaire_BulletinEtReleve, Correction, "Correction")
KS_CHAINE_RESSOURCE(Glossaire_BulletinEtReleve, MoyenneCorrigee, "Moyenne corrigée")
KS_CHAINE_RESSOURCE(Glossaire_BulletinEtReleve, LibelleSignataireParDefaut, "Le chef d'établissement")
KS_CHAINE_RESSOURCE(Chaines_KS, Appreciations, "Appréciations")

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeMaquetteBulletin, Ident, Libelle, EstParDefaut, Titre, OptionEnteteEtablissement, NomEntete,
               NumeroEntete, OptionsAffichageEleve, OptionsAffichageDestinataire, OptionsAffichageMentionParticuliere,
               LibelleMention, LibelleAppreciation, OptionsAffichageServiceEtMoyenne, LibelleCorrection,
               LibelleMoyenneCorrigee, OptionsAffichageQuelsServices, OptionsAffichageQuelsSousServices,
               OptionsAffichageVieScolaire, OptionsAffichageAppreciation, AvecSignataire, NomSignataire,
               NumeroSignature)
KS_TYPE_RECORD_DEFINIE(TypeMaquetteReleve, Ident, Libelle, EstParDefaut, Titre, OptionEnteteEtablissement, NomEntete,
               NumeroEntete, OptionsAffichageEleve, OptionsAffichageDestinataire, OptionsAffichageMentionParticuliere,
               LibelleMention, OptionsAffichageDevoirs, OptionsAffichageQuelsServices,
               OptionsAffichageQuelsSousServices, OptionsAffichageVieScolaire, AvecSignataire, NomSignataire,
               NumeroSignature)

namespace {
using OptEleve = TypeOptionsAffichageElevePourReleveEtBulletin;
using OptDestinataire = TypeOptionsAffichageDestinatairePourReleveEtBulletin;
using OptQuelsServices = TypeOptionsQuelsServicesPourReleveEtBulletin;

// The kept tables, in constructor order (both tables).
enum TableGardeeMaquette : int32_t { tgmEntete, tgmSignature };

const std::vector<TIndexSchema>& IndexMaquettesBulletinReleve() {
  static const std::vector<TIndexSchema> index{IndexUnique({"Libelle"}), IndexNonUnique({"EstParDefaut"}),
                                               IndexNonUnique({"NumeroEntete"}), IndexNonUnique({"NumeroSignature"})};
  return index;
}

const std::vector<TReferenceSchema>& ReferencesMaquettesBulletinReleve() {
  static const std::vector<TReferenceSchema> references{Reference("NumeroEntete", "TXiEntete", ZeroRefuse),
                                                        Reference("NumeroSignature", "TXiSignature", ZeroAutorise)};
  return references;
}

const std::vector<TCorrecteurSchema>& CorrecteursMaquettesBulletinReleve() {
  static const std::vector<TCorrecteurSchema> correcteurs{
      Correcteur("NumeroEntete", TypeCorrectionSchema::ccEnteteInitial), CorrecteurZero("NumeroSignature")};
  return correcteurs;
}

// The first row of the EstParDefaut index (from the key True on) that is
// marked: the lowest-numbered, since ties go by article number.
template <class T>
uint32_t PremiereMaquetteParDefaut(TIndexComparaison<T>* AIndex) {
  T cle{};
  cle.EstParDefaut = true;
  TParcoursIndexXi<T> parcours;
  AIndex->PositionnerSurCle(cle, 1, parcours);
  for (TArticle<T>* maquette : parcours)
    if (maquette->Contenu.EstParDefaut) return maquette->Entete.FNumero;
  return 0;
}

// What both templates have in common, written into ARecord.
template <class T>
void InitialiserMaquetteCommune(T& ARecord, TXiClientServeur_* AEntetes) {
  ARecord.EstParDefaut = false;
  ARecord.OptionEnteteEtablissement = TypeOptionEnteteEtablissementPourReleveEtBulletin::TOEERB_EnteteDefiniDansParametre;
  ARecord.NomEntete = Glossaire_BulletinEtReleve_RS_EnTeteParDefaut();
  auto* entetes = dynamic_cast<TXiEnteteCP*>(AEntetes);
  ARecord.NumeroEntete = entetes ? entetes->NumeroEntetePrincipal() : 0;
  ARecord.OptionsAffichageEleve = {OptEleve::TOAERB_AfficherDateNaissance, OptEleve::TOAERB_AfficherEffectifClasse};
  ARecord.OptionsAffichageQuelsServices = {
      OptQuelsServices::TOQSRB_SansNoteCauseAbsence, OptQuelsServices::TOQSRB_SansNoteCauseNonNote,
      OptQuelsServices::TOQSRB_SansNoteCauseDispense, OptQuelsServices::TOQSRB_SansNoteCauseInapte,
      OptQuelsServices::TOQSRB_SansNoteCauseNonRendu, OptQuelsServices::TOQSRB_SansNoteSansCause,
      OptQuelsServices::TOQSRB_SansDevoir, OptQuelsServices::TOQSRB_DeCoefficientNul};
  ARecord.OptionsAffichageQuelsSousServices = ARecord.OptionsAffichageQuelsServices;
  ARecord.OptionsAffichageVieScolaire = {
      TypeOptionsVieScolairePourReleveEtBulletin::TOVSRB_AfficherAbsencesInjustifiees};
  ARecord.AvecSignataire = false;
  ARecord.NomSignataire = Glossaire_BulletinEtReleve_RS_LibelleSignataireParDefaut();
  ARecord.NumeroSignature = 0;
}
}  // namespace

// --- report-card templates ----------------------------------------------------------

const TSchemaTable& TXiMaquetteBulletin_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMaquetteBulletin"),
      .Index = IndexMaquettesBulletinReleve(),
      .References = ReferencesMaquettesBulletinReleve(),
      .TablesGardees = {"TXiEntete", "TXiSignature"},
      .Correcteurs = CorrecteursMaquettesBulletinReleve(),
  };
  return schema;
}

uint32_t TXiMaquetteBulletin_Base::NumeroMaquetteParDefaut() { return PremiereMaquetteParDefaut(IndexEstParDefaut()); }

bool TXiMaquetteBulletin::ArticleSupprimable(uint32_t ANumero) {
  return ANumero != NumeroMaquetteParDefaut() && !ArticleEstReference(ANumero);
}

void TXiMaquetteBulletin::InitialiserNouveau(TypeMaquetteBulletin& ARecord) {
  TXiMaquetteBulletin_Base::InitialiserNouveau(ARecord);
  InitialiserMaquetteCommune(ARecord, TableGardee(tgmEntete));
  ARecord.Titre = Glossaire_BulletinEtReleve_RS_TitreBulletinParDefaut();
  ARecord.OptionsAffichageDestinataire = {OptDestinataire::TOADRB_AfficherNom, OptDestinataire::TOADRB_AfficherAdresse,
                                          OptDestinataire::TOADRB_AfficherAuFormatEnveloppe};
  ARecord.LibelleAppreciation = Chaines_KS_RS_Appreciations();
  using OptService = TypeOptionsServiceEtMoyennePourBulletin;
  ARecord.OptionsAffichageServiceEtMoyenne = {
      OptService::TOSMB_AfficherMoyenneEleve, OptService::TOSMB_MettreEnGrasColonneMoyenneEleve,
      OptService::TOSMB_AfficherMoyenneClasse, OptService::TOSMB_AfficherMoyenneGenerale,
      OptService::TOSMB_AfficherAppreciations};
  ARecord.LibelleCorrection = Glossaire_BulletinEtReleve_RS_Correction();
  ARecord.LibelleMoyenneCorrigee = Glossaire_BulletinEtReleve_RS_MoyenneCorrigee();
  ARecord.OptionsAffichageAppreciation = {TypeOptionsAppreciationPourBulletin::TOAB_AfficherObservationGenerale,
                                          TypeOptionsAppreciationPourBulletin::TOAB_AfficherDecision};
}

// --- transcript templates -----------------------------------------------------------

const TSchemaTable& TXiMaquetteReleve_Base::Schema() {
  static const TSchemaTable schema{
      .Classe = QStringLiteral("TXiMaquetteReleve"),
      .Index = IndexMaquettesBulletinReleve(),
      .References = ReferencesMaquettesBulletinReleve(),
      .TablesGardees = {"TXiEntete", "TXiSignature"},
      .Correcteurs = CorrecteursMaquettesBulletinReleve(),
  };
  return schema;
}

uint32_t TXiMaquetteReleve_Base::NumeroMaquetteParDefaut() { return PremiereMaquetteParDefaut(IndexEstParDefaut()); }

bool TXiMaquetteReleve::ArticleSupprimable(uint32_t ANumero) {
  return ANumero != NumeroMaquetteParDefaut() && !ArticleEstReference(ANumero);
}

void TXiMaquetteReleve::InitialiserNouveau(TypeMaquetteReleve& ARecord) {
  TXiMaquetteReleve_Base::InitialiserNouveau(ARecord);
  InitialiserMaquetteCommune(ARecord, TableGardee(tgmEntete));
  ARecord.Titre = Glossaire_BulletinEtReleve_RS_TitreReleveParDefaut();
  ARecord.OptionsAffichageDestinataire = {OptDestinataire::TOADRB_AfficherNom, OptDestinataire::TOADRB_AfficherAdresse};
  ARecord.OptionsAffichageDevoirs = {TypeOptionsDevoirsPourReleve::TODR_AfficherCommentaireDevoir,
                                     TypeOptionsDevoirsPourReleve::TODR_AfficherCoefficientDevoir};
}

// The templates of this unit's tables, instantiated here once (SchemaTable.h).
KS_TABLE_INSTANCES(TypeMaquetteBulletin)
KS_TABLE_INSTANCES(TypeMaquetteReleve)

}  // namespace ks
