// The verifier of a planning base: its 116 table verifiers and 276
// correctors (with the owner fields corrected to 0), the initial rows its
// correctors write, the correction policies of the row checks, the business
// services reached from the proxy list, the bound of a correction that
// changes nothing, and a base damaged at random, verified twice.
#include "model/verification/VerificateurBaseKS.h"

#include <gtest/gtest.h>

#include <QSet>
#include <QStringList>
#include <map>
#include <random>
#include <span>

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/Exception.h"
#include "core/serialisation/InfosChamps.h"
#include "database/xi/Xi.h"
#include "model/tables/ChampsTables.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_AutorisationProfesseur.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_MaquetteBulletin.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_RelationCours.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_TypologieCours.h"
#include "model/testing/BaseKSTest.h"

namespace ks {
namespace verificateur_base_ks_test {

// A planning base and its verifier (made once the base holds its initial rows).
struct TStandVerificateurKS {
  // Declared before the verifier on purpose: members are destroyed in reverse order, so the
  // verifier, which does not own the base it is bound to, goes first.
  test::TBaseKSTest Base;
  Detenu<TVerificateurBaseKS> Verificateur;

  // Replaces the held verifier with a new one. The initial-row values are read while it is being
  // made, so a test that adds such a row calls this again to have it seen. A table verifier
  // pointer got before the call belongs to the former verifier and has to be looked up again by
  // name.
  void Creer() { Verificateur = NouveauDetenu<TVerificateurBaseKS>(&*Base, false, uint8_t(0)); }
  // A whole run with AOptions; its text, empty when nothing was found.
  QString Verifier(uint8_t AOptions) {
    // Filled by the run through its reference parameter. It stays nil when there is nothing to
    // report, which this helper turns into an empty string so that a test can compare the whole
    // outcome with QString().
    Ptr<IErreur> erreur;
    // The forced bit is added to whatever the caller asks for, so callers pass just the correction
    // bits.
    Verificateur->Verifier(CreerOptionsVerification(AOptions | cOptionVerifForcee).get(), erreur);
    return erreur ? MessageResultatComplet(erreur.get(), false, QStringLiteral("\n")) : QString();
  }
};

// Fields that name an owner or an author: corrected to 0 when 0 is allowed.
const QSet<QString>& ChampsProprietaireOuAuteur() {
  // Being in this set is not enough to change an expectation: both users of the set also ask
  // ReferenceZeroAutorise. The lookup is case-sensitive, so the names have to be spelt as in the
  // schemas, with the dotted path for a field inside a record.
  static const QSet<QString> champs{"Proprietaire",    "ProprietaireModele", "Createur.Numero",
                                    "DernierModifiant.Numero", "Modifiant.Numero", "TraiteePar",
                                    "NumeroPeriodeCalendrier"};
  return champs;
}

// A field the schema declares no reference for answers False, so its correction stays as the
// expectation table writes it. The first reference with that name decides, whatever its case.
bool ReferenceZeroAutorise(const TSchemaTable& ASchema, const QString& AChamp) {
  for (const TReferenceSchema& r : ASchema.References)
    if (r.Champ.compare(AChamp, Qt::CaseInsensitive) == 0) return r.NulAutorise;
  return false;
}

QChar LettreCorrection(TypeCorrectionSchema ACorrection) {
  // There is no default branch, so a compiler that warns about unhandled enumerators points here
  // when a kind is added. The letters are those used after the "=" in the expectation table below.
  switch (ACorrection) {
    case TypeCorrectionSchema::ccSuppression: return 'S';
    case TypeCorrectionSchema::ccZero: return '0';
    case TypeCorrectionSchema::ccPonderationInitiale: return 'P';
    case TypeCorrectionSchema::ccTypologieInitiale: return 'T';
    case TypeCorrectionSchema::ccEnteteInitial: return 'E';
    case TypeCorrectionSchema::ccAutorisationPredefinie: return 'A';
  }
  // Reached just by a value outside the six kinds. "?" appears in no expected string, so such a
  // corrector fails the comparison instead of passing unseen.
  return '?';
}

// ---------------------------------------------------------------------------
// Verifiers and correctors

TEST(VerificateurBaseKS, CentSeizeVerificateursSousLaClasseDeLeurTable) {
  // The base already holds its initial rows here, since the stand's base is constructed with it;
  // the verifier is made afterwards.
  TStandVerificateurKS s;
  s.Creer();
  const auto& verificateurs = s.Verificateur->VerificateursKS();
  ASSERT_EQ(VerificateursBaseCP().size(), 7u);
  ASSERT_EQ(VerificateursBaseKS().size(), 109u);
  // 7 + 109: a declaration whose table the base lacks makes no verifier, so this total also shows
  // that no declaration was dropped. It must stop the test, because the loop below pairs verifiers
  // and declarations by index.
  ASSERT_EQ(verificateurs.size(), 116u);
  QSet<TXiClientServeur_*> verifiees;
  for (std::size_t i = 0; i < verificateurs.size(); ++i) {
    // The shared declarations come first. Index 6 is the last of them, index 7 reads entry 0 of
    // the planning declarations and index 115 reads entry 108.
    const TypeDeclarationVerificateurKS& d =
        i < 7 ? VerificateursBaseCP()[i] : VerificateursBaseKS()[i - 7];
    TVerificateurTableKS* v = verificateurs[i];
    SCOPED_TRACE(d.Nom);
    EXPECT_EQ(v->Nom(), QString::fromLatin1(d.Nom));
    // The lookup by table has to give back the very object filed in the list, not merely a
    // verifier of the same class.
    EXPECT_EQ(s.Verificateur->GetVerificateurTable(v->XiObj()), v);
    // The declaration may name a base class while the planning base holds a descendant; the lookup
    // by class name has to settle on the same table object as the verifier did.
    EXPECT_EQ(v->XiObj(), TableDeNomClasse(&*s.Base, QString::fromLatin1(d.ClasseTable)));
    // Two declarations that resolve to one table would show here. The set is also what tells the
    // tables without a verifier apart further down.
    EXPECT_FALSE(verifiees.contains(v->XiObj()));
    verifiees.insert(v->XiObj());
  }
  // The common tables are verified in the planning base's descendants.
  EXPECT_EQ(s.Verificateur->VerificateurNomme("TVerificateurLettreEnvoyeeCP")->GetClassXi(), "TXiLettreEnvoyee");
  EXPECT_EQ(s.Verificateur->VerificateurNomme("TVerificateurEnteteCP")->GetClassXi(), "TXiEntete");
  EXPECT_EQ(s.Verificateur->VerificateurNomme("TVerificateurCours")->XiObj(), s.Base->XiCours());
  // The other 32 tables have none.
  int32_t sans = 0;
  // Goes through the tables by index, not through the declarations, so a table newly added to the
  // base without a verifier changes the count of 32 and has to be considered.
  for (int32_t t = 0; t < s.Base->NombreTables(); ++t) {
    TXiClientServeur_* table = s.Base->GetTableFromIndex(t);
    if (verifiees.contains(table)) continue;
    ++sans;
    // The lookup by table throws when there is no verifier, unlike VerificateurNomme, which
    // answers nil. A caller going over the tables of a base has to allow for that.
    EXPECT_THROW(s.Verificateur->GetVerificateurTable(table), EListError) << table->ClassName().toStdString();
  }
  EXPECT_EQ(sans, 32);
  // A second verifier for one class is refused.
  EXPECT_THROW(s.Verificateur->AjouterVerificateurTable(NouveauVerificateurTable<TVerificateurTableKS>(
                   &*s.Base, true, s.Base->XiCours(), VerificateursBaseKS()[11])),
               EListError);
}

// Every corrector of every table, in order, with its kind; the owner and
// author fields that accept 0 are corrected to 0 where a deletion was written.
TEST(VerificateurBaseKS, DeuxCentSoixanteSeizeCorrecteursDansLOrdre) {
  // Keyed by the class name in the declaration, which for a shared table is the base class and not
  // the descendant in use. Each string lists Field=letter pairs separated by spaces, in the order
  // the correctors must run. Owner and author fields are written here with S even where the schema
  // corrects them to 0; the loop below adjusts them before comparing. A table without correctors
  // has no entry.
  const std::map<QString, QString> attendu{
      {"TXiLettreEnvoyeeCP", "NumeroFichierExterne=0 NumeroLettreType=0 NumeroEntete=0"},
      {"TXiLettreTypeCP", "IdentLettreTypeSuivante=0 NumeroFichierExterne=0 NumeroEntete=0"},
      {"TXiRapportDImport", "NumeroFichierExterne=0"},
      {"TXiSMSEnvoyeCP", "NumeroSMSType=0"},
      {"TXiAbsenceEleve", "NumeroEleve=S NumeroMotifAbsence=0 NumeroLettreTypeEleve=0 NumeroLettreTypeResponsable=0 NumeroLettreTypeTuteur=0 NumeroLettreTypeMaitreDeStage=0 NumeroLettreTypeResponsableDeStage=0 NumeroSMSTypeEleve=0 NumeroSMSTypeResponsable=0 Modifiant.Numero=S"},
      {"TXiAnnulationCours", "NumeroCours=0 NumeroMatiere=S NumeroTypologie=T NumeroSite=0 NumeroPonderationAvantApport=P NumeroPonderationApresApport=P NumeroPonderationT2=P NumeroMotifAnnulation=S Modifiant.Numero=S"},
      {"TXiAppel", "NumeroCours=S"},
      {"TXiApportCursus", "NumeroMatiereCursus=S NumeroType=T"},
      {"TXiAppreciation", "NumeroEleve=S NumeroRelationPeriodeNotationServiceNotation=S"},
      {"TXiAuthentifiant", "NumeroIndividu=S"},
      {"TXiCalendrier", "Proprietaire=S"},
      {"TXiCalendrierNotation", "Proprietaire=S"},
      {"TXiCours", "NumeroMatiere=S NumeroPonderationAvantApport=P NumeroPonderationApresApport=P NumeroPonderationT2=P NumeroTypologie=T NumeroRegroupement=0 NumeroRessourceEchec=0 Proprietaire=S Createur.Numero=S DernierModifiant.Numero=S NumeroSite=0 NumeroCoursCopie=0"},
      {"TXiCursus", "Proprietaire=S"},
      {"TXiDatesDeStage", "NumeroStage=S"},
      {"TXiDemandeReservation", "NumeroDemandeur=S NumeroSite=0 NumeroPeriodeCalendrier=S TraiteePar=S NumeroCours=0 TransfererPar=0"},
      {"TXiDemandeReservationHistoriqueCours", "NumeroDemande=S NumeroTypologie=T NumeroMatiere=S"},
      {"TXiDevoir", "NumeroServiceNotation=S NumeroGenreNotation=S"},
      {"TXiDisponibiliteCours", "NumeroCours=S"},
      {"TXiDisponibiliteRessource", "NumeroRessource=S"},
      {"TXiDocumentDeStage", "NumeroStage=S NumeroFichierExterne=S"},
      {"TXiDocumentJoint", "NumeroRessource=S NumeroFichierExterne=S"},
      {"TXiEleve", "NumeroCivilite=0 Adresse.Ville=0 Adresse.NumeroPays=0 Adresse.NumeroProvince=0 NumeroAssurance=0 NumeroMutuelle=0 MotifCotisation=0 InfoNaissance.NumeroLieu=0 InfoNaissance.Nationalite=0 InfoAnnee.NumeroModaliteAdmission=0 Proprietaire=S NumeroPhoto=0"},
      {"TXiEntreprise", "Adresse.Ville=0 Adresse.NumeroPays=0 Adresse.NumeroProvince=0 NumeroActiviteEntreprise=0 Responsable.NumeroCivilite=0 Responsable.NumeroFonction=0 Proprietaire=S"},
      {"TXiEtablissement", "NumeroGenreEtablissement=0"},
      {"TXiFamille", "Proprietaire=S"},
      {"TXiFormatImpression", "NumeroFichierExterne=S"},
      {"TXiInfoAfficheePanneauLumineux", "NumeroPanneauLumineux=S"},
      {"TXiLiensPartie", "NumeroRessource1=S NumeroRessource2=S"},
      {"TXiLieu", "NumeroPays=0"},
      {"TXiMaitreDeStage", "NumeroCivilite=0 NumeroEntreprise=S NumeroFonction=0 Proprietaire=S"},
      {"TXiMaquetteBulletin", "NumeroEntete=E NumeroSignature=0"},
      {"TXiMaquetteReleve", "NumeroEntete=E NumeroSignature=0"},
      {"TXiMatiere", "Proprietaire=S"},
      {"TXiMatiereCursus", "NumeroMatiere=S NumeroElement=S NumeroLibelle=S"},
      {"TXiModeleCours", "ProprietaireModele=S NumeroTypologie=T NumeroPonderationAvantApport=P NumeroPonderationApresApport=P NumeroSite=0"},
      {"TXiModule", "Proprietaire=S"},
      {"TXiModuleNotation", "NumeroRessource=S"},
      {"TXiModuleNotationHistorique", "NumeroRessource=S"},
      {"TXiMotifAbsence", "LettreTypeEleve=0 LettreTypeResponsable=0 SMSTypeEleve=0 SMSTypeResponsable=0"},
      {"TXiMoyenneHistorique", "NumeroServiceNotationHistorique=S NumeroPeriodeNotationHistorique=S NumeroRelationHistoriqueRessourceEleve=S"},
      {"TXiNoteDEleve", "NumeroEleve=S NumeroDevoir=S"},
      {"TXiOral", "NumeroCours=S NumeroLettreType=0"},
      {"TXiPanneauLumineux", "Proprietaire=S"},
      {"TXiPartition", "NumeroClasse=S"},
      {"TXiPeriode", "NumeroCalendrier=S"},
      {"TXiPeriodeNotation", "NumeroCalendrierNotation=S Proprietaire=S"},
      {"TXiPeriodeNotationHistorique", "NumeroCalendrierNotationHistorique=S"},
      {"TXiPersonnalisationCursus", "NoRessourceCursus=S NoApportCursus=S"},
      {"TXiPersonnel", "NoTableExterne=S NumeroCivilite=0"},
      {"TXiProgramme", "NoRessource=S"},
      {"TXiProgrammeContenu", "NoProgramme=S"},
      {"TXiProtectionCours", "NumeroCours=S Administre.NumeroAdministre=S"},
      {"TXiProtectionModeleCours", "NumeroModeleCours=S Administre.NumeroAdministre=S"},
      {"TXiProtectionRessource", "NumeroRessource=S Administre.NumeroAdministre=S"},
      {"TXiPublicationSurInternet", "IdentPere=S"},
      {"TXiQuotitesProfesseur", "NumeroProfesseur=S"},
      {"TXiRelationAnnulationCoursRessource", "NumeroAnnulationCours=S NumeroRessource=S"},
      {"TXiRelationCoordinateurPromotion", "NumeroCoordinateur=S NumeroPromotion=S"},
      {"TXiRelationCours", "NumeroRessource=S NumeroCours=S"},
      {"TXiRelationCoursCursus", "NumeroCours=S NumeroCursus=S NumeroModule=S"},
      {"TXiRelationCoutProfesseur", "NumeroProfesseur=S NumeroPromotion=S NumeroCout=S"},
      {"TXiRelationCursusModule", "NumeroCursus=S NumeroModule=S"},
      {"TXiRelationDemandeReservationDestinataire", "NumeroDemandeReservation=S Destinataire.NumeroAdministre=S"},
      {"TXiRelationDemandeReservationHistoriqueCoursRessource", "NumeroDemandeReservationHistoriqueCours=S NumeroRessource=S"},
      {"TXiRelationDemandeReservationRelationCours", "NumeroDemandeReservation=S NumeroRelationCours=S"},
      {"TXiRelationDemandeReservationSalleInitiale", "NumeroDemandeReservation=S NumeroRessource=S"},
      {"TXiRelationDemandeReservationSousFamille", "NumeroDemandeReservation=S NumeroSousFamille=S"},
      {"TXiRelationDevoirRessourcePeriodeNotation", "NumeroDevoir=S NumeroRessource=S NumeroPeriodeNotation=S NumeroCalendrierNotation=S"},
      {"TXiRelationDocumentJoint", "NumeroProgrammeContenu=S NumeroDocumentJoint=S"},
      {"TXiRelationEleveResponsable", "NumeroEleve=S NumeroResponsable=S NumeroLienParente=0"},
      {"TXiRelationEleveRessourcePeriodeNotation", "NumeroEleve=S NumeroRessource=S NumeroPeriodeNotation=S NumeroDecision=0"},
      {"TXiRelationEleveServiceNotation", "NumeroEleve=S NumeroRelationPeriodeNotationService=S"},
      {"TXiRelationFamille", "NumeroElement=S NumeroFamille=S NumeroSousFamille=S"},
      {"TXiRelationHistoriquePeriodeNotationModuleNotation", "NumeroModuleNotationHistorique=S NumeroPeriodeNotationHistorique=S NumeroCalendrierNotationHistorique=S"},
      {"TXiRelationHistoriquePeriodeNotationServiceNotation", "NumeroServiceNotationHistorique=S NumeroPeriodeNotationHistorique=S NumeroCalendrierNotationHistorique=S"},
      {"TXiRelationHistoriqueRessourceEleve", "NumeroRessource=S NumeroEleve=S"},
      {"TXiRelationHistoriqueRessourcePeriodeNotation", "NumeroRessource=S NumeroPeriodeNotationHistorique=S NumeroCalendrierNotationHistorique=S"},
      {"TXiRelationHistoriqueServiceNotationModuleNotation", "NumeroServiceNotationHistorique=S NumeroModuleNotationHistorique=S"},
      {"TXiRelationLogisticienSalle", "NumeroLogisticien=S NumeroSalle=S"},
      {"TXiRelationMatieres", "NumeroMatiere1=S NumeroMatiere2=S"},
      {"TXiRelationModeleCoursFamille", "NumeroModeleCours=S NumeroSousFamille=S"},
      {"TXiRelationOralEleve", "NumeroOral=0 NumeroEleve=S"},
      {"TXiRelationPanneauLumineuxRessource", "NumeroRessource=S NumeroPanneauLumineux=S"},
      {"TXiRelationParenteCours", "NumeroCoursPere=S NumeroCoursFils=S"},
      {"TXiRelationPeriodeNotationModuleNotation", "NumeroModuleNotation=S NumeroPeriodeNotation=S NumeroCalendrierNotation=S"},
      {"TXiRelationPeriodeNotationServiceNotation", "NumeroServiceNotation=S NumeroPeriodeNotation=S NumeroCalendrierNotation=S"},
      {"TXiRelationProfesseurDiplome", "NumeroProfesseur=S NumeroDiplome=S"},
      {"TXiRelationProgrammeRessource", "NumeroProgramme=S NumeroMatiere=S NumeroRessource=S"},
      {"TXiRelationRessourceEleve", "NumeroRessource=S NumeroEleve=S"},
      {"TXiRelationRessourceMatiere", "NumeroRessource=S NumeroMatiere=S NumeroMatierePerso=S"},
      {"TXiRelationRessourcePartition", "NumeroRessource=S NumeroPartition=S"},
      {"TXiRelationRessourcePeriodeNotation", "NumeroRessource=S NumeroPeriodeNotation=S NumeroCalendrierNotation=S"},
      {"TXiRelationRessources", "NumeroRessource1=S NumeroRessource2=S"},
      {"TXiRelationRessourceServiceNotation", "NumeroServiceNotation=S NumeroRessource=S"},
      {"TXiRelationServiceNotationGenreNotation", "NumeroServiceNotation=S NumeroGenreNotation=S"},
      {"TXiRelationServiceNotationModuleNotation", "NumeroServiceNotation=S NumeroModuleNotation=S NumeroServicePere=S"},
      {"TXiRelationServicesNotation", "NumeroFils=S NumeroPere=S"},
      {"TXiRelationStageAvantageEnNature", "NumeroStage=S NumeroAvantageEnNature=S"},
      {"TXiRelationURLProgrammeContenu", "NumeroProgrammeContenu=S NumeroURL=S"},
      {"TXiResponsable", "Adresse.Ville=0 Adresse.NumeroPays=0 Adresse.NumeroProvince=0 NumeroSituation=0 NumeroCivilite=0 NumeroProfession=0"},
      {"TXiRessource", "Proprietaire=S NumeroCivilite=0 NumeroStatut=0 Adresse.Ville=0 Adresse.NumeroPays=0 Adresse.NumeroProvince=0 NumeroCalendrier=0 CoutHoraire=0 NumeroMaquetteReleve=0 NumeroMaquetteBulletin=0 NumeroPhoto=0 NumeroAutorisation=A"},
      {"TXiRessourceCursus", "NumeroRessource=S NumeroCursus=S NumeroPeriode=S"},
      {"TXiServiceNotation", "NumeroMatiere=S"},
      {"TXiSousFamille", "NumeroFamille=S"},
      {"TXiStage", "NumeroEtudiant=S NumeroEntreprise=0 NumeroMaitreDeStage=0 NumeroEnseignantTuteur=0 NumeroEnseignantResponsable=0"},
      {"TXiTrajetSite", "NumeroSiteA=S NumeroSiteB=S"},
  };
  TStandVerificateurKS s;
  s.Creer();
  int32_t total = 0, tablesSans = 0;
  for (TVerificateurTableKS* v : s.Verificateur->VerificateursKS()) {
    // The schema is asked from the table object itself, so for a shared table it is found through
    // the descendant, while the expectations are looked up by the declared name.
    const TSchemaTable* schema = SchemaDeTable(v->XiObj());
    ASSERT_NE(schema, nullptr) << v->Nom().toStdString();
    // The common tables' class names are those of the verifier's declaration.
    const QString classe = QString::fromLatin1(v->Declaration().ClasseTable);
    SCOPED_TRACE(classe.toStdString());
    const auto it = attendu.find(classe);
    QStringList lu;
    // Rebuilds the notation of the expectation table from the registered correctors: field
    // Proprietaire with kind ccZero gives "Proprietaire=0".
    for (const TCorrecteurSchema& c : v->Correcteurs()) lu << c.Champ + "=" + LettreCorrection(c.Correction);
    total += int32_t(lu.size());
    // A missing entry is a claim in itself: such a table must have no corrector. Nine tables are
    // in that case, which leaves 107 with an entry among the 116.
    if (it == attendu.end()) {
      ++tablesSans;
      EXPECT_TRUE(lu.isEmpty());
      continue;
    }
    QStringList voulu = it->second.split(' ');
    for (QString& c : voulu) {
      // Takes what precedes the "=", dots included, so "Createur.Numero=S" gives
      // "Createur.Numero", the form used in the owner set and in the schema.
      const QString champ = c.section('=', 0, 0);
      // Both conditions are needed. "Proprietaire=S" becomes "Proprietaire=0" for a table whose
      // schema accepts 0 there and keeps its S for one whose schema does not. A field outside the
      // set, such as NumeroEleve, keeps its letter even if 0 is accepted.
      if (ChampsProprietaireOuAuteur().contains(champ) && ReferenceZeroAutorise(*schema, champ)) c = champ + "=0";
    }
    // Compares lists, so a changed order fails as well as a changed kind.
    EXPECT_EQ(lu, voulu);
    // The verifier keeps just the correctors the engine registered, those on a field the row holds
    // as a Cardinal. Equal sizes show that no schema entry was left aside, for example because of
    // a misspelt field.
    EXPECT_EQ(v->Correcteurs().size(), schema->Correcteurs.size()) << "every declared corrector is registered";
  }
  // Counts what was read, not what was expected, so the adjustment of the owner fields has no
  // effect on it.
  EXPECT_EQ(total, 276);
  EXPECT_EQ(tablesSans, 9);
}

// No table of the base deletes a row whose owner or author (a field that accepts 0) is gone.
TEST(VerificateurBaseKS, LesChampsProprietaireAcceptantZeroSontCorrigesAZero) {
  // No verifier is made here: the schemas are read directly, so the tables that have no verifier
  // are covered too when they declare correctors.
  test::TBaseKSTest base;
  int32_t vus = 0;
  for (int32_t t = 0; t < base->NombreTables(); ++t) {
    const TSchemaTable* schema = SchemaDeTable(base->GetTableFromIndex(t));
    if (!schema) continue;
    for (const TCorrecteurSchema& c : schema->Correcteurs) {
      // Owner fields that refuse 0 are left out, since writing 0 there would just replace one
      // wrong value by another.
      if (!ChampsProprietaireOuAuteur().contains(c.Champ) || !ReferenceZeroAutorise(*schema, c.Champ)) continue;
      ++vus;
      EXPECT_EQ(c.Correction, TypeCorrectionSchema::ccZero) << schema->Classe.toStdString() << " " << c.Champ.toStdString();
    }
  }
  // Keeps the test from passing empty: if the field names in the set no longer matched the
  // schemas, the loop would compare nothing and this bound would fail.
  EXPECT_GE(vus, 20);
}

// The initial rows are read when the verifier is made: 0 while unknown.
TEST(VerificateurBaseKS, LesLignesInitialesLuesALaCreation) {
  // Follows one value, the predefined authorisation, through two verifiers of the same base: 0 in
  // the first, then the row's number in the second.
  TStandVerificateurKS s;
  s.Creer();
  TVerificateurTableKS* ressources = s.Verificateur->VerificateurNomme("TVerificateurRessource");
  EXPECT_EQ(ressources->ValeurCorrection(TypeCorrectionSchema::ccAutorisationPredefinie), 0u);
  TypeAutorisationProfesseur a;
  s.Base->XiAutorisationProfesseur()->InitialiserNouvelArticle(a);
  // The origin is what makes the row count as predefined; the label plays no part in the
  // expectation. The correction test below creates a second authorisation with a user origin, and
  // that one is not chosen.
  a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
  a.Libelle = "Profil 1";
  const uint32_t profil = s.Base->XiAutorisationProfesseur()->CreerArticle(a);
  // Still 0 although the row now exists: the value was copied when the verifier was made and is
  // not read again.
  EXPECT_EQ(ressources->ValeurCorrection(TypeCorrectionSchema::ccAutorisationPredefinie), 0u);
  s.Creer();
  // The former pointer belonged to the verifier that Creer has just replaced, hence the second
  // lookup.
  ressources = s.Verificateur->VerificateurNomme("TVerificateurRessource");
  EXPECT_EQ(ressources->ValeurCorrection(TypeCorrectionSchema::ccAutorisationPredefinie), profil);
  TVerificateurTableKS* cours = s.Verificateur->VerificateurNomme("TVerificateurCours");
  EXPECT_EQ(cours->ValeurCorrection(TypeCorrectionSchema::ccPonderationInitiale),
            s.Base->XiPonderation()->NumeroPonderationParDefaut());
  EXPECT_EQ(cours->ValeurCorrection(TypeCorrectionSchema::ccTypologieInitiale),
            s.Base->XiTypologieCours()->NumeroTypologieParDefaut());
  // Without this, the comparison with the table's default weighting would also hold if both sides
  // were 0.
  EXPECT_NE(cours->ValeurCorrection(TypeCorrectionSchema::ccPonderationInitiale), 0u);
  EXPECT_EQ(s.Verificateur->VerificateurNomme("TVerificateurMaquetteBulletin")
                ->ValeurCorrection(TypeCorrectionSchema::ccEnteteInitial),
            s.Base->XiEntete()->NumeroEntetePrincipal());
  // A base without initial rows: every value 0.
  std::unique_ptr<TBaseXiKS> vide = NouvelleBaseXiKS(0, nullptr, nullptr);
  // The six kinds are numbered 0 to 5, like the slots of the verifier's value array; adding a kind
  // means widening both. Deletion and zero give 0 on a filled base too, whereas the four others do
  // so here because the tables do not know their initial rows.
  for (int c = 0; c < 6; ++c) EXPECT_EQ(ValeurCorrectionSchema(vide.get(), TypeCorrectionSchema(c)), 0u);
}

// A course, a resource and a template whose targets went (without the checks).
TEST(VerificateurBaseKS, LesCorrecteursDesCoursRessourcesEtMaquettes) {
  // Builds one row per kind of correction while the references are sound, deletes the targets
  // behind the tables' backs, then expects a single run to repair everything.
  TStandVerificateurKS s;
  auto& b = *s.Base;
  const uint32_t matiere = test::TBaseKSTest::CreerDepuisDefauts(b.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Maths"; });
  const uint32_t autreMatiere = test::TBaseKSTest::CreerDepuisDefauts(b.XiMatiere(), [](TypeMatiere& m) { m.Libelle = "Art"; });
  // 30/60 differs from the initial 60/60, so a change back to the default weighting is visible in
  // the course.
  TypePonderation p{.Numerateur = 30, .Denominateur = 60};
  const uint32_t demi = b.XiPonderation()->CreerArticle(p);
  TypeSite site{.Nom = "Campus"};
  const uint32_t campus = b.XiSite()->CreerArticle(site);
  // This course loses its weighting and its site but keeps its subject. Neither corrector
  // concerned deletes, so the row must survive with the two fields rewritten.
  const uint32_t garde = test::TBaseKSTest::CreerDepuisDefauts(b.XiCours(), [&](TypeCours& c) {
    c.NumeroMatiere = matiere;
    c.NumeroPonderationAvantApport = demi;
    c.NumeroSite = campus;
  });
  // This one loses its subject, a reference whose corrector deletes the row.
  const uint32_t perdu = test::TBaseKSTest::CreerDepuisDefauts(b.XiCours(), [&](TypeCours& c) { c.NumeroMatiere = autreMatiere; });
  TypeAutorisationProfesseur a;
  b.XiAutorisationProfesseur()->InitialiserNouvelArticle(a);
  a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Pre_Profil1;
  // Created before the verifier, so that its number is the value written into resources whose
  // authorisation is gone.
  const uint32_t predefini = b.XiAutorisationProfesseur()->CreerArticle(a);
  // The same record is reused with a user origin: this second authorisation is the one that will
  // disappear, and it must not be mistaken for the predefined one.
  a.OrigineCreation = TypeOrigineCreationAutorisationProfesseur::OCAPr_Utilisateur;
  a.Libelle = "Autre";
  const uint32_t autre = b.XiAutorisationProfesseur()->CreerArticle(a);
  TypeRessource r;
  b.XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
  r.Nom = "Durand";
  r.NumeroAutorisation = autre;
  const uint32_t prof = b.XiRessource()->CreerArticle(r);
  // The course to delete still has its link: the link goes first, by its own corrector.
  TypeRelationCours lien;
  b.XiRelationCours()->InitialiserNouvelArticle(lien);
  lien.NumeroCours = perdu;
  lien.NumeroRessource = prof;
  // A sound row that refers to the doomed course. Its own corrector on NumeroCours deletes, so the
  // cascade removes it before the course.
  const uint32_t lienPerdu = b.XiRelationCours()->CreerArticle(lien);
  TypeEntete e;
  b.XiEntete()->InitialiserNouvelArticle(e);
  e.Libelle = "Second";
  // A letterhead other than the main one, so that deleting it leaves the main one to fall back on.
  const uint32_t second = b.XiEntete()->CreerArticle(e);
  TypeMaquetteBulletin m;
  b.XiMaquetteBulletin()->InitialiserNouvelArticle(m);
  m.NumeroEntete = second;
  const uint32_t maquette = b.XiMaquetteBulletin()->CreerArticle(m);
  // Has to come after the predefined authorisation was created: a verifier made earlier would hold
  // 0 for it, and the resource would get 0 instead. The targets are then removed with Supprimer,
  // which skips the reference checks; a checked deletion could refuse while rows still refer to
  // them.
  s.Creer();
  // Gone without the checks: the references dangle.
  for (auto [table, numero] : std::initializer_list<std::pair<TXiClientServeur_*, uint32_t>>{
           {b.XiPonderation(), demi}, {b.XiSite(), campus}, {b.XiMatiere(), autreMatiere},
           {b.XiAutorisationProfesseur(), autre}, {b.XiEntete(), second}})
    ASSERT_TRUE(table->Supprimer(numero));
  const QString rapport = s.Verifier(cOptionVerifCorriger);
  EXPECT_TRUE(rapport.contains("DETECTION DE PROBLEMES DE REFERENCEMENTS")) << rapport.toStdString();
  // Stops the test if the course is gone, since the next lines read that row.
  ASSERT_TRUE(b.XiCours()->ArticleExiste(garde));
  EXPECT_EQ(b.XiCours()->Lire(garde).NumeroPonderationAvantApport, b.XiPonderation()->NumeroPonderationParDefaut());
  EXPECT_EQ(b.XiCours()->Lire(garde).NumeroSite, 0u);
  // The subject's corrector deletes the course, but the link still refers to it. The link is
  // therefore handled first, by the corrector of its own table, and the course follows in the same
  // run.
  EXPECT_FALSE(b.XiCours()->ArticleExiste(perdu));
  EXPECT_FALSE(b.XiRelationCours()->ArticleExiste(lienPerdu));
  // The report holds this word when a deletion is refused, as it would be if the link had kept the
  // course.
  EXPECT_FALSE(rapport.contains("impossible")) << rapport.toStdString();
  EXPECT_TRUE(rapport.contains("NumeroMatiere -> TXiMatiere - Suppression article effectuée, après correction de 1 "
                               "articles qui y renvoyaient"))
      << rapport.toStdString();
  // The authorisation the resource had was the user one, now gone; the value written is the
  // predefined row read when the verifier was made.
  EXPECT_EQ(b.XiRessource()->Lire(prof).NumeroAutorisation, predefini);
  EXPECT_EQ(b.XiMaquetteBulletin()->Lire(maquette).NumeroEntete, b.XiEntete()->NumeroEntetePrincipal());
  // A second run with nothing to say shows that the repairs created no new broken reference,
  // neither in the corrected rows nor around the deleted ones.
  EXPECT_EQ(s.Verifier(cOptionVerifCorriger), QString());
}

// A user copy lost: the rows it owned or wrote stay, with owner and author 0.
TEST(VerificateurBaseKS, UneCopieUtilisateurPerdueNeSupprimePasSesLignes) {
  // Uses one user copy as owner of a subject and as owner, creator and last modifier of a course,
  // then removes it. Had the subject been deleted for its lost owner, the course would have been
  // at risk as well, through its subject reference.
  TStandVerificateurKS s;
  auto& b = *s.Base;
  TypeCopieUtilisateur u{.NoOriginal = 12, .Nom = "Martin"};
  const uint32_t copie = b.XiCopieUtilisateur()->CreerArticle(u);
  const uint32_t matiere = test::TBaseKSTest::CreerDepuisDefauts(b.XiMatiere(), [&](TypeMatiere& m) {
    m.Libelle = "Maths";
    m.Proprietaire = copie;
  });
  const uint32_t cours = test::TBaseKSTest::CreerDepuisDefauts(b.XiCours(), [&](TypeCours& c) {
    c.NumeroMatiere = matiere;
    c.Proprietaire = copie;
    // The pair holds the kind of author and its number. The kind says which table the number
    // refers to: here the user copies, elsewhere in these tests a resource (dmRessource).
    c.Createur = {TypeGenreModifiant::dmUtilisateur, copie};
    c.DernierModifiant = {TypeGenreModifiant::dmUtilisateur, copie};
  });
  s.Creer();
  ASSERT_TRUE(b.XiCopieUtilisateur()->Supprimer(copie));
  s.Verifier(cOptionVerifCorriger);
  // Both rows must still exist before their fields are read, hence assertions that stop the test.
  ASSERT_TRUE(b.XiMatiere()->ArticleExiste(matiere));
  ASSERT_TRUE(b.XiCours()->ArticleExiste(cours));
  EXPECT_EQ(b.XiMatiere()->Lire(matiere).Proprietaire, 0u);
  EXPECT_EQ(b.XiCours()->Lire(cours).Proprietaire, 0u);
  EXPECT_EQ(b.XiCours()->Lire(cours).Createur.Numero, 0u);
  EXPECT_EQ(b.XiCours()->Lire(cours).DernierModifiant.Numero, 0u);
  // The value 0 must itself be accepted by the checks; otherwise this second run would report the
  // same fields again.
  EXPECT_EQ(s.Verifier(cOptionVerifCorriger), QString());
}

// ---------------------------------------------------------------------------
// Correction policies (row checks of the civilities: a name "X..." is wrong)

bool NomFauxVerifKS(TVerificationUnitaire& ACheck, uint32_t ANumero) {
  // Reads the stored row in place. The cast holds just for a check bound to the civilities table,
  // so a check using this function can be attached to another table but must not be run there.
  return static_cast<const TypeCivilite*>(ACheck.XiObj()->GetDonneesArticle(ANumero))->Nom.startsWith('X');
}

// Counts its tests; Corriger as the policy of its base class.
template <class B>
class TVerifCiviliteKS : public B {
 public:
  // Counts calls, not rows: the engine tests a row again after a correction, and those tests are
  // included. The count runs on from one verification to the next until a test resets it.
  int32_t Tests = 0;
  // Nil means a sound row. The error is built through this->, because the base class is a template
  // parameter and the compiler would not look the name up there otherwise.
  Ptr<IErreur> Tester(uint32_t ANumero, IOptionsVerification*) override {
    ++Tests;
    return NomFauxVerifKS(*this, ANumero) ? this->GenerationErreurStandard("nom faux", ANumero) : Ptr<IErreur>();
  }
};

class TVerifRapportSeulKS : public TVerifCiviliteKS<TVerificationArticleKS> {
  // The macro is given the policy class as parent, not the counting template in between. The class
  // name it registers is the one that opens the report lines expected below.
  KS_CLASSE(TVerifRapportSeulKS, TVerificationArticleKS)
};
class TVerifSuppressionKS : public TVerifCiviliteKS<TVerificationArticleKSCorrectionSuppression> {
  KS_CLASSE(TVerifSuppressionKS, TVerificationArticleKSCorrectionSuppression)
};
// Corrects to "Y..." when the name holds "ok"; "X2..." stays wrong; otherwise it cannot.
class TVerifModificationKS : public TVerifCiviliteKS<TVerificationArticleKSCorrectionModificationAvecNumero> {
  KS_CLASSE(TVerifModificationKS, TVerificationArticleKSCorrectionModificationAvecNumero)
 public:
  // Three outcomes are needed by the tests. "Xok" becomes "Yok" and passes the next test. "X2"
  // answers True with the copy unchanged, so it is written, found wrong again and deleted. "Xno"
  // answers False and is deleted at once.
  bool CorrigerArticleNumero(void* ARecord, uint32_t) override {
    auto& c = *static_cast<TypeCivilite*>(ARecord);
    // mid(1) drops the leading X: "Xok" gives "Y" + "ok".
    if (c.Nom.contains("ok")) c.Nom = "Y" + c.Nom.mid(1);
    else if (!c.Nom.startsWith("X2")) return false;
    return true;
  }
};

// A fake civilities' service: renames, or does nothing when Inerte.
class TServiceCiviliteVerifKS : public TObjetInterfacable, public virtual IServiceCivilite {
  KS_CLASSE(TServiceCiviliteVerifKS, TObjetInterfacable)
  KS_INTERFACES(IServiceCivilite)
 public:
  explicit TServiceCiviliteVerifKS(TXiCivilite* ATable) : TObjetInterfacable(true), FTable(ATable) {}
  bool Inerte = false;
  int32_t Appels = 0;
  void Creer(const QString&, uint32_t& ANumeroCree) override { ANumeroCree = 0; }
  void ModifierNom(uint32_t ANumero, const QString& ANom) override {
    // Counted before the Inerte exit, so calls that change nothing are counted too; the test of
    // the engine's bound relies on it.
    ++Appels;
    if (Inerte) return;
    // Reads the row, changes the name and writes the whole record back, so the other fields keep
    // their values.
    TypeCivilite c = FTable->Lire(ANumero);
    c.Nom = ANom;
    FTable->ModifierArticle(ANumero, c);
  }
  // Present because the interface declares it; the checks here call just ModifierNom.
  void Supprimer(uint32_t) override {}
  Ptr<IResultat> SupprimerTableau(std::span<const uint32_t>, TypeOptionOperationTableau) override { return {}; }

 private:
  // Not owned: the base holding the table has to outlive the service.
  TXiCivilite* FTable;
};

// Corrects through the service; leaves the re-test to the engine.
class TVerifParServiceKS : public TVerifCiviliteKS<TVerificationArticleKS> {
  KS_CLASSE(TVerifParServiceKS, TVerificationArticleKS)
 public:
  Ptr<IErreur> Corriger(uint32_t ANumero, IOptionsVerification* AOptions) override {
    // Asked at each correction and not kept, so a proxy list set on the base between two runs is
    // taken into account.
    const Ptr<IServiceCivilite> service = Service<IServiceCivilite>();
    // Without a service the check falls back on the inherited behaviour, which reports and
    // corrects nothing.
    if (!service) return TVerificationArticleKS::Corriger(ANumero, AOptions);
    service->ModifierNom(ANumero, "Corrigé");
    // Nil adds no line to the report and does not finish the row, so the engine tests it again.
    // "Corrigé" does not begin with X, so that test passes when the service did its work.
    return {};
  }
};

class VerificationArticleKS : public ::testing::Test {
 protected:
  // Makes a table verifier on its own, with no base verifier behind it. The verifier keeps a
  // reference to its declaration, which is why it is given an entry of the lasting declaration
  // list and not a temporary.
  VerificationArticleKS() {
    Verificateur = NouveauVerificateurTable<TVerificateurTableKS>(&*Base, true, Base->XiCivilite(),
                                                                  VerificateursBaseKS()[8]);
  }
  uint32_t Civilite(const QString& ANom) {
    TypeCivilite c{.Nom = ANom};
    return Base->XiCivilite()->CreerArticle(c);
  }
  template <class V>
  V* Ajouter() {
    // Ownership moves to the table verifier, and checks run in the order they are added. The
    // returned pointer serves to read the counters; it is good until Initialiser clears the checks
    // or the verifier goes.
    auto v = std::make_unique<V>();
    V* brut = v.get();
    Verificateur->AjouterVerificationArticle(std::move(v));
    return brut;
  }
  QString Verifier(uint8_t AOptions) {
    // Runs this one table's checks without a base run, so the text compared below has no headings
    // from the other tables.
    const Ptr<IErreur> e = Verificateur->VerifierSpecifiques(CreerOptionsVerification(AOptions).get(), {});
    return e ? e->GetMessage() : QString();
  }
  // To be called while the row exists: the tests look at the name just for rows expected to
  // remain.
  QString Nom(uint32_t ANumero) { return Base->XiCivilite()->Lire(ANumero).Nom; }

  // The verifier is declared after the base it points to, so it is destroyed before it.
  test::TBaseKSTest Base;
  std::unique_ptr<TVerificateurTableKS> Verificateur;
};

// Puts one check of each policy in front of a report-only check. The counter of that second check
// tells whether the row was finished: 1 when the row went on to it, 0 when it was stopped.
TEST_F(VerificationArticleKS, LesTroisPolitiques) {
  const struct {
    const char* Nom;
    int Politique;  // 0 report only, 1 delete, 2 modify a copy
    bool Reste;
    const char* NomFinal;
    int32_t TestsSuivants;  // tests of the report-only check behind it
    // %1 stands for the row number, "\r\n" separates the steps on one error and "¤" closes it.
    const char* Rapport;
  } cas[] = {
      {"Xa", 0, true, "Xa", 1, "TVerifRapportSeulKS>TXiCivilite>%1> nom faux¤"},
      {"Xa", 1, false, "", 0, "TVerifSuppressionKS>TXiCivilite>%1> nom faux\r\nSuppression article effectuée¤"},
      {"Xok", 2, true, "Yok", 1,
       "TVerifModificationKS>TXiCivilite>%1> nom faux\r\nModification article effectuée¤"},
      // Cannot be corrected: deleted at once, the next check skipped.
      {"Xno", 2, false, "", 0, "TVerifModificationKS>TXiCivilite>%1> nom faux\r\nSuppression article effectuée¤"},
      // Corrected once and still wrong: deleted at the second pass.
      {"X2", 2, false, "", 0,
       "TVerifModificationKS>TXiCivilite>%1> nom faux\r\nModification article effectuée\r\nnom faux\r\n"
       "Suppression article effectuée¤"},
  };
  for (const auto& c : cas) {
    SCOPED_TRACE(c.Nom + std::to_string(c.Politique));
    // Clears the checks of the previous case; without it they would pile up and run before the new
    // ones.
    Verificateur->Initialiser();
    const uint32_t n = Civilite(c.Nom);
    if (c.Politique == 0) Ajouter<TVerifRapportSeulKS>();
    if (c.Politique == 1) Ajouter<TVerifSuppressionKS>();
    if (c.Politique == 2) Ajouter<TVerifModificationKS>();
    // Added last, so it sees a row just when the check under test has let it through.
    TVerifRapportSeulKS* suivant = Ajouter<TVerifRapportSeulKS>();
    const QString rapport = Verifier(cOptionVerifCorriger);
    // Compares the start only: in the first case the row is still wrong when it reaches the second
    // check, which adds its own entry. The literals are read as UTF-8 because of "é" and "¤".
    EXPECT_TRUE(rapport.startsWith(QString::fromUtf8(c.Rapport).arg(n))) << rapport.toStdString();
    EXPECT_EQ(Base->XiCivilite()->ArticleExiste(n), c.Reste);
    if (c.Reste) EXPECT_EQ(Nom(n), c.NomFinal);
    // "Xok" is tested once here, after its correction. The deleted rows are not tested at all,
    // whether they went at the first correction, like "Xno", or at the second, like "X2".
    EXPECT_EQ(suivant->Tests, c.TestsSuivants);
    // A row left behind would be tested in the next case as well and spoil its report and counts.
    if (c.Reste) Base->XiCivilite()->SupprimerArticle(n);
  }
}

// A deletion the table refuses finishes the row all the same; without the
// correction bit nothing changes.
TEST_F(VerificationArticleKS, UneSuppressionRefuseeTermineLArticle) {
  const uint32_t n = Civilite("Xa");
  TypeRessource r;
  Base->XiRessource()->InitialiserArticle(r, TypeGenreRessource::Professeur);
  r.Nom = "Durand";
  // This reference is what makes the table refuse the checked deletion of the civility.
  r.NumeroCivilite = n;
  Base->XiRessource()->CreerArticle(r);
  Ajouter<TVerifSuppressionKS>();
  TVerifRapportSeulKS* suivant = Ajouter<TVerifRapportSeulKS>();
  // Nothing refers to this second wrong row, so its deletion succeeds. The same run thus shows
  // both outcomes, and that a refusal does not stop the rows that follow.
  const uint32_t autre = Civilite("Xb");
  EXPECT_TRUE(Verifier(cOptionVerifCorriger).contains("Suppression article impossible ("));
  EXPECT_TRUE(Base->XiCivilite()->ArticleExiste(n));
  EXPECT_FALSE(Base->XiCivilite()->ArticleExiste(autre));
  // Covers both rows: the one deleted, and the one whose deletion failed but which was finished
  // all the same.
  EXPECT_EQ(suivant->Tests, 0) << "the finished rows get no more checks";
  // With no correction bit, the remaining row is not finished and passes through both checks, each
  // reporting it once: 2.
  EXPECT_EQ(Verifier(cOptionVerifAutomatique).count("nom faux"), 2);
  // 0 from the first run plus 1 now, the counter not having been reset.
  EXPECT_EQ(suivant->Tests, 1);
  EXPECT_TRUE(Base->XiCivilite()->ArticleExiste(n));
}

// Corrections reach the business services through the base's proxy list; a
// service that changes nothing ends at the engine's bound.
TEST_F(VerificationArticleKS, LesServicesParLaListeDesProxies) {
  // Local to the test and not owned by the base, which belongs to the fixture and lives longer;
  // hence the reset to nil on the last line.
  TListeProxiesServicesInvocables proxies;
  const Ptr<TServiceCiviliteVerifKS> service = Nouveau<TServiceCiviliteVerifKS>(Base->XiCivilite());
  Ptr<TProxyServiceLocal> proxy = Nouveau<TProxyServiceLocal>(IServiceCivilite::IID);
  // The cast gives the proxy the address of the interface part of the object, which need not be
  // the address of the object itself.
  proxy->SetImplementation(static_cast<IServiceCivilite*>(service.get()));
  proxies.AjouterProxy(proxy.get());
  TVerifParServiceKS* v = Ajouter<TVerifParServiceKS>();
  const uint32_t n = Civilite("Xa");

  // Without a list: report only.
  EXPECT_EQ(Verifier(cOptionVerifCorriger), QStringLiteral("TVerifParServiceKS>TXiCivilite>%1> nom faux¤").arg(n));
  EXPECT_FALSE(v->Service<IServiceCivilite>());

  Base->SetListeProxies(&proxies);
  // Same text as without a list: the error found first is still reported, and a correction that
  // returns nil adds nothing to it. The new name and the call counter are what show the
  // difference.
  EXPECT_EQ(Verifier(cOptionVerifCorriger), QStringLiteral("TVerifParServiceKS>TXiCivilite>%1> nom faux¤").arg(n));
  EXPECT_EQ(Nom(n), "Corrigé");
  EXPECT_EQ(service->Appels, 1);

  const uint32_t m = Civilite("Xb");
  service->Inerte = true;
  // Drops the tests of the two runs above, so that the count below concerns the last run.
  v->Tests = 0;
  const QString rapport = Verifier(cOptionVerifCorriger);
  EXPECT_EQ(rapport, QStringLiteral("TVerifParServiceKS>TXiCivilite>%1> nom faux\r\nnom faux\r\nnom faux\r\nnom faux\r\n"
                                    "Correction sans effet après 3 tentatives¤")
                         .arg(m));
  // One call for the first row in the run before, then three attempts on this one: the engine
  // gives up after the third.
  EXPECT_EQ(service->Appels, 4);
  // 1 test for the row already corrected, then a first test of the other and one after each of its
  // 3 attempts: 1 + 1 + 3. The four "nom faux" in the report are those last four tests.
  EXPECT_EQ(v->Tests, 5) << "Corrigé passes, then 4 tests of Xb";
  Base->SetListeProxies(nullptr);
}

// ---------------------------------------------------------------------------
// The further verifiers

class TVerificateurBaseKSEssai : public TVerificateurBaseKS {
  KS_CLASSE(TVerificateurBaseKSEssai, TVerificateurBaseKS)
 public:
  using TVerificateurBaseKS::TVerificateurBaseKS;

 protected:
  // Replaces the inherited checks instead of adding to them. The second check differs between the
  // two kinds, so a test can tell which list went to which table. These checks read civility rows,
  // so this verifier is inspected but not run.
  std::vector<std::unique_ptr<TVerificationArticle>> VerificationsLettresEtSMS(bool ASMS) override {
    std::vector<std::unique_ptr<TVerificationArticle>> v;
    v.push_back(std::make_unique<TVerifRapportSeulKS>());
    // The first branch is converted to the base pointer explicitly, because unique_ptr to two
    // different check classes have no common type for the conditional operator; the other branch
    // then converts to it.
    v.push_back(ASMS ? std::unique_ptr<TVerificationArticle>(std::make_unique<TVerifSuppressionKS>())
                     : std::make_unique<TVerifRapportSeulKS>());
    // The list is filled with push_back since unique_ptr cannot be copied out of an initialiser
    // list.
    return v;
  }
};

TEST(VerificateurBaseKS, LesVerificationsDesLettresEtSMSEnvoyes) {
  TStandVerificateurKS s;
  s.Creer();
  Detenu<TVerificateurBaseKSEssai> essai = NouveauDetenu<TVerificateurBaseKSEssai>(&*s.Base, false, uint8_t(0));
  TVerificateurTableKS* lettres = essai->VerificateurNomme("TVerificateurLettreEnvoyeeCP");
  TVerificateurTableKS* sms = essai->VerificateurNomme("TVerificateurSMSEnvoyeCP");
  // Exactly the two checks of the override, which shows that the step went through it and that
  // neither the schema nor the declaration adds another row check here.
  ASSERT_EQ(lettres->NombreVerificationsArticles(), 2);
  ASSERT_EQ(sms->NombreVerificationsArticles(), 2);
  // The check was built without a table; filing it in the verifier is what binds it to the table
  // and to the base.
  EXPECT_EQ(lettres->VerificationArticle(0)->XiObj(), s.Base->XiLettreEnvoyee());
  EXPECT_EQ(sms->VerificationArticle(1)->ClassName(), "TVerifSuppressionKS");
  EXPECT_EQ(sms->VerificationArticle(1)->BaseXi(), &*s.Base);
  // The other verifiers are those of the plain verifier.
  ASSERT_EQ(essai->VerificateursKS().size(), s.Verificateur->VerificateursKS().size());
  // Goes over the sent letters and SMS as well: as those have 2 checks here, the plain verifier
  // must have 2 for them too. For the other tables, it shows that the override changes nothing.
  for (std::size_t i = 0; i < essai->VerificateursKS().size(); ++i)
    EXPECT_EQ(essai->VerificateursKS()[i]->NombreVerificationsArticles(),
              s.Verificateur->VerificateursKS()[i]->NombreVerificationsArticles())
        << essai->VerificateursKS()[i]->Nom().toStdString();
}

// ---------------------------------------------------------------------------
// A base damaged at random

// Rows in the tables most others refer to, and rows that refer to them.
void RemplirBaseVerifKS(TBaseXiKS& ABase) {
  // Builds a base that a first verification has to find sound, so any row added here must satisfy
  // the row checks as well as the reference correctors.
  auto& b = ABase;
  std::vector<uint32_t> copies, matieres, profs, classes, eleves, cours;
  for (int i = 0; i < 4; ++i) {
    // Numbers 10 to 13; the test that uses this base declares users with the same numbers.
    TypeCopieUtilisateur u{.NoOriginal = uint32_t(10 + i), .Nom = QStringLiteral("U%1").arg(i)};
    copies.push_back(b.XiCopieUtilisateur()->CreerArticle(u));
  }
  for (int i = 0; i < 6; ++i)
    matieres.push_back(test::TBaseKSTest::CreerDepuisDefauts(b.XiMatiere(), [&](TypeMatiere& m) {
      // Owners are handed out in turn over the 4 copies: subject 4 gets copy 0 again, so deleting
      // one copy touches several rows.
      m.Libelle = QStringLiteral("M%1").arg(i);
      m.Proprietaire = copies[std::size_t(i) % copies.size()];
    }));
  // The default templates a new class takes; each resource linked to itself.
  test::TBaseKSTest::CreerDepuisDefauts(b.XiMaquetteBulletin(), [](TypeMaquetteBulletin& m) { m.EstParDefaut = true; });
  // The two default templates have to exist before the classes are created further down.
  test::TBaseKSTest::CreerDepuisDefauts(b.XiMaquetteReleve(), [](TypeMaquetteReleve& m) { m.EstParDefaut = true; });
  for (int i = 0; i < 8; ++i) {
    TypeRessource r;
    // Odd numbers make classes and even ones teachers, four of each.
    b.XiRessource()->InitialiserArticle(r, i % 2 ? TypeGenreRessource::Classe : TypeGenreRessource::Professeur);
    r.Nom = QStringLiteral("R%1").arg(i);
    r.Proprietaire = copies[std::size_t(i) % copies.size()];
    const uint32_t n = b.XiRessource()->CreerArticle(r);
    (i % 2 ? classes : profs).push_back(n);
    // The link names the same resource, with the same kind, on both sides.
    test::TBaseKSTest::CreerDepuisDefauts(b.XiRelationRessources(), [&](TypeRelationRessources& l) {
      l.GenreRessource1 = l.GenreRessource2 = r.Genre;
      l.NumeroRessource1 = l.NumeroRessource2 = n;
    });
  }
  for (int i = 0; i < 12; ++i)
    cours.push_back(test::TBaseKSTest::CreerDepuisDefauts(b.XiCours(), [&](TypeCours& c) {
      // 12 courses over 6 subjects: losing one subject removes two courses and brings their links
      // into the cascade.
      c.NumeroMatiere = matieres[std::size_t(i) % matieres.size()];
      c.Duree = 1;
      c.Proprietaire = copies[std::size_t(i) % copies.size()];
      // The author is a resource here, so a deleted teacher breaks this field as well as the
      // course links.
      c.Createur = {TypeGenreModifiant::dmRessource, profs[std::size_t(i) % profs.size()]};
    }));
  // Two links per course, one teacher and one class, 24 in total. Course 5 gets teacher 1 and
  // class 1.
  for (std::size_t i = 0; i < cours.size(); ++i)
    for (uint32_t r : {profs[i % profs.size()], classes[i % classes.size()]}) {
      TypeRelationCours rc;
      b.XiRelationCours()->InitialiserNouvelArticle(rc);
      rc.NumeroCours = cours[i];
      rc.NumeroRessource = r;
      b.XiRelationCours()->CreerArticle(rc);
    }
}

// A field held in the row itself (not in an array's elements).
bool ChampEnLigneVerifKS(const TInfoChamp* AChamp) {
  // Climbs to the outermost parent. One that is not a record, such as an array, means the field's
  // offset does not lead to a place in the row itself, so writing there through the row's address
  // would be wrong. A field without a parent is accepted at once.
  for (const TInfoChamp* p = AChamp->FParent; p; p = p->FParent)
    if (p->FTypeKind != TTypeKind::tkRecord) return false;
  return true;
}

// Damage: a row of a referenced table deleted without the checks, a
// reference field set to a number that names nothing, a Boolean byte or an
// enumeration byte out of its range.
void EndommagerBaseVerifKS(TBaseXiKS& ABase, std::mt19937& AAlea) {
  // Taken once, before the damage. A table of the list can be emptied by the deletions that
  // follow, which is why the row numbers are checked again at each turn.
  std::vector<TXiClientServeur_*> pleines;
  for (int32_t t = 0; t < ABase.NombreTables(); ++t)
    if (ABase.GetTableFromIndex(t)->NombreArticles() > 0) pleines.push_back(ABase.GetTableFromIndex(t));
  // Gives an index from 0 to n - 1. n must be at least 1, because n - 1 wraps round for 0; each
  // list is therefore known or checked to be non-empty before the call. The generator is held by
  // reference, so successive draws continue one sequence.
  auto tirer = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(AAlea); };
  // 40 attempts, not 40 damages: a turn may meet an emptied table, a protected row or a table with
  // no suitable field.
  for (int k = 0; k < 40; ++k) {
    TXiClientServeur_* table = pleines[tirer(pleines.size())];
    const TCardinalDynArray numeros = table->GetNumerosArticles();
    if (numeros.empty()) continue;
    const uint32_t numero = numeros[tirer(numeros.size())];
    const int genre = int(tirer(3));
    if (genre == 0) {
      // The base's own rows (default weighting, typology...) are not deleted.
      if (table->ArticleSupprimable(numero)) table->Supprimer(numero);
      // A deletion is complete by itself; what follows alters a field of a row that stays.
      continue;
    }
    std::vector<TInfoChamp*> champs;
    if (genre == 1) {
      // A reference field the table's verifier corrects.
      if (const TSchemaTable* schema = SchemaDeTable(table))
        for (const TCorrecteurSchema& c : schema->Correcteurs)
          if (TInfoChamp* champ = table->GetInfosChamps()->GetInfoChamp(c.Champ)) champs.push_back(champ);
    } else {
      for (const auto& champ : table->GetInfosChamps()->Champs()) {
        // Fields without type information cannot be classified, and those inside arrays cannot be
        // reached by a plain offset.
        if (!champ->FTypeInfo || !ChampEnLigneVerifKS(champ.get())) continue;
        if (champ->FTypeKind == TTypeKind::tkEnumeration || champ->FTypeInfo == TypeInfo<Boolean>())
          champs.push_back(champ.get());
      }
    }
    if (champs.empty()) continue;
    TInfoChamp* champ = champs[tirer(champs.size())];
    // The change is made in a copy and then handed to the table, so the stored row is replaced
    // through the table and not altered underneath it.
    TTamponRecord copie(*table);
    // Copied through the table's record description and not byte by byte, since rows hold members
    // such as QString that need a real copy.
    table->Description().Copier(table->GetDonneesArticle(numero), copie.Record());
    auto* octets = static_cast<uint8_t*>(copie.Record()) + champ->FOffset;
    // A reference takes a number from 1000 to 1999, far above the few rows made here. Otherwise
    // one byte takes a value from 2 to 251, past the 0 and 1 of a Boolean.
    if (genre == 1)
      EcrireCardinalA(copie.Record(), champ->FOffset, 1000 + uint32_t(tirer(1000)));
    else
      *octets = uint8_t(2 + tirer(250));
    table->Modifier(numero, copie.Record());
  }
}

TEST(VerificateurBaseKS, UneBaseEndommageeAuHasardSeCorrigeEnUnPassage) {
  // Fixed seeds make a failure repeatable with the same standard library; the mapping done by
  // uniform_int_distribution may differ between libraries, so the damage can too. The trace names
  // the seed that failed.
  for (uint32_t graine : {1u, 7u, 42u, 2024u}) {
    SCOPED_TRACE(graine);
    // A new base for each seed, so the damage of one does not add to that of the next.
    TStandVerificateurKS s;
    RemplirBaseVerifKS(*s.Base);
    s.Base.Gestion->Utilisateurs->Utilisateurs = {10, 11, 12, 13};  // the copies' users
    // Made after the filling, once the rows its correctors may need are in place.
    s.Creer();
    // Precondition of the rest: as nothing is found before the damage, what the next run reports
    // comes from it.
    EXPECT_EQ(s.Verifier(cOptionVerifCorriger), QString()) << "a sound base";
    std::mt19937 alea(graine);
    EndommagerBaseVerifKS(*s.Base, alea);
    // Requires that each seed break at least one reference; a seed whose 40 attempts broke none
    // would fail here instead of proving nothing.
    EXPECT_TRUE(s.Verifier(cOptionVerifCorriger).contains("DETECTION DE PROBLEMES DE REFERENCEMENTS"));
    const QString second = s.Verifier(cOptionVerifCorriger);
    // Looks just for the reference heading: one run must settle the references, cascades included,
    // while other remarks may still appear in the second report. The full text is printed on
    // failure.
    EXPECT_FALSE(second.contains("DETECTION DE PROBLEMES DE REFERENCEMENTS")) << second.toStdString();
  }
}

}  // namespace verificateur_base_ks_test
}  // namespace ks
