#include "database/resultats/ResultatsOperations.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>

#include "core/objects/ChainesRessources.h"
#include "core/objects/MetaInfo.h"
#include "core/serialisation/BinaryFormatter.h"
#include "core/system/Stream.h"

namespace ks {
namespace {

struct TCasResultatOperation {
  const char* Classe;
  const char* Parent;
  const char* Message;
  const char* Ressource;
  bool Erreur;
  bool Annulation;
};

// Every refusal the services answer: class, parent, message, the key of its text, error, cancellation.
const TCasResultatOperation CasResultatsOperations[] = {
    {"TResultatBaseAnnulationTraitementAvecErreur", "TResultatBase", "Erreur sur traitement comptabilisée dans les Echecs", "ResultatBase_RS_ErreurAnnulationTraitementAvecErreur", true, true},
    {"TResultatBaseAnnulationTraitementSansErreur", "TResultat", "Erreur sur traitement comptabilisée dans les Succes", "ResultatBase_RS_ErreurAnnulationTraitementSansErreur", false, true},
    {"TResultatBaseDroitsInsuffisants", "TResultatBaseAnnulationTraitementAvecErreur", "Droits insuffisants", "ResultatBase_RS_ErreurDroitsInsuffisants", true, true},
    {"TResultatBaseSuppressionElementImpossible", "TResultatBase", "Erreur(s) lors de la suppression d'un article", "ResultatBase_RS_ErreurSuppressionElementImpossible", true, false},
    {"TResultatBaseContexteIncorrect", "TResultatBase", "Contexte d'appel incorrect", "ResultatDebug_RS_ContexteIncorrect", true, false},
    {"TResultatBaseModificationElementImpossible", "TResultatBase", "Modification impossible", "ResultatBase_RS_ErreurModificationElementImpossible", true, false},
    {"TResultatBaseModificationElementParDefautImpossible", "TResultatBase", "C'est un article par défaut !!", "ResultatBase_RS_ErreurModificationElementParDefautImpossible", true, false},
    {"TResultatLettreOriginaleInexistante", "TResultatBase", "Le modèle original de la lettre type est introuvable sur le disque.", "ResultatBase_RS_ErreurFichierLettreOriginaleInexistant", true, false},
    {"TResultatRepertoireLettresOriginalesInexistant", "TResultatBase", "Le répertoire contenant les lettres types originales n'existe pas.", "ResultatBase_RS_ErreurRepertoireLettresOriginalesInexistant", true, false},
    {"TResultatBaseLoginDejaUtilise", "TResultatBase", "Cet identifiant est déjà utilisé !", "ResultatBase_RS_ErreurLoginDejaUtilise", true, false},
    {"TResultatErreurFichierPhoto", "TResultat", "Erreur lors de la manipulation d'un fichier photo", "ResultatBase_RS_ErreurFichierPhoto", false, false},
    {"TResultatBaseArticleProtege", "TResultatBase", "Article protégé", "ResultatBaseKS_RS_ErreurArticleProtege", true, false},
    {"TResultatBaseIdentifiantDejaAffecte", "TResultatBase", "Cet identifiant est déjà affecté à un autre élément", "ResultatBaseKS_RS_IdentifiantDejaAffecte", true, false},
    {"TResultatBaseIdentifiantCASDejaAffecte", "TResultatBase", "Modification de l'identifiant CAS interdite car une valeur est déjà renseignée", "ResultatBaseKS_RS_IdentifiantCASDejaAffecte", true, false},
    {"TResultatBasePasAccesAuCours", "TResultatBase", "Vous n'avez pas accès au cours", "ResultatBaseKS_RS_PasAccesAuCours", true, false},
    {"TResultatBaseCreationTDOuOptionSansPartition", "TResultatBase", "Impossible de créer un TD ou une option sans partition", "ResultatBaseKS_RS_ErreurCreationTDOuOptionSansPartition", true, false},
    {"TResultatBaseRessourceDansGroupe", "TResultatBase", "La ressource est déjà dans un groupe", "ResultatBaseKS_RS_RessourceDansGroupe", true, false},
    {"TResultatBaseRessourceErronnee", "TResultatBase", "La ressource est érronée", "ResultatBaseKS_RS_RessourceErronnee", true, false},
    {"TResultatBaseNombreSallesTropFaible", "TResultatBase", "Le nombre de salles est trop faible", "ResultatBaseKS_RS_NombreSallesTropFaible", true, false},
    {"TResultatBaseCapaciteSalleInsuffisante", "TResultatBase", "Cette salle a une capacité insuffisante pour appartenir au groupe.", "ResultatBaseKS_RS_CapaciteSalleInsuffisante", true, false},
    {"TResultatBasePlusDUneSalleUtilisee", "TResultatBase", "Plus d'une salle est utilisée", "ResultatBaseKS_RS_PlusDUneSalleUtilisee", true, false},
    {"TResultatBasePlusDUneSalleSimultanee", "TResultatBase", "Plus d'une salle simultanée", "ResultatBaseKS_RS_PlusDUneSalleSimultanee", true, false},
    {"TResultatBaseGroupeDeSalleNonVide", "TResultatBase", "Le groupe de salles est non vide", "ResultatBaseKS_RS_GroupeDeSalleNonVide", true, false},
    {"TResultatBaseMatiereExisteDansCursus", "TResultatBase", "Le cursus contient déjà au moins une matière de ce module", "ResultatBaseKS_RS_MatiereExisteDansCursus", true, false},
    {"TResultatBaseLibelleMatiereExisteDansCursus", "TResultatBase", "Le libellé existe déjà dans les cursus liés", "ResultatBaseKS_RS_LibelleMatiereExisteDansCursus", true, false},
    {"TResultatBaseLiensPartieEntreClasseEtTDOption", "TResultatBase", "On ne peut pas créer de PointeurLiensPartie entre une promotion et un de ses TD/options", "ResultatBaseKS_RS_LienPartieEntreClasseEtTDOption", true, false},
    {"TResultatBaseIncompatibiliteAffiliationLiensPartie", "TResultatBase", "Incompatibilité d'affiliation", "ResultatBaseKS_RS_IncompatibiliteAffiliationLiensPartie", true, false},
    {"TResultatBaseIncompatibiliteZolLiensPartie", "TResultatBase", "Les ressources ont un emploi du temps incompatible", "ResultatBaseKS_RS_IncompatibiliteZolLiensPartie", true, false},
    {"TResultatBaseElementAffecteAAutreElement", "TResultatBase", "L'élement est déjà affecté", "ResultatBaseKS_RS_ElementAffecteAAutreElement", true, false},
    {"TResultatBaseAnnulationElementAffecteAAutreElement", "TResultatBase", "L'élement est déjà affecté", "ResultatBaseKS_RS_ElementAffecteAAutreElement", true, true},
    {"TResultatBaseModificationHorsDomaine", "TResultatBase", "La modification demandée est inefficace sur le domaine", "ResultatBaseKS_RS_ModificationHorsDomaine", true, false},
    {"TResultatBaseCompactageImpossible", "TResultatBase", "Les cours fils ne sont pas compactables", "ResultatBaseKS_RS_CompactageImpossible", true, false},
    {"TResultatBaseFractionnementImpossible", "TResultatBase", "Le cours n'est pas fractionnable avec les paramètres passés", "ResultatBaseKS_RS_FractionnementImpossible", true, false},
    {"TResultatBaseDepassementNbMaxProfesseurs", "TResultatBase", "Le nombre maximal d'enseignants est déjà atteint.", "ResultatBaseKS_RS_DepassementNbMaxProfesseurs", true, true},
    {"TResultatBaseAffectationMotifAbsenceParDefaut", "TResultatBase", "Pour modifier le motif d'absence par défaut, vous devez désigner le nouveau.", "ResultatBaseKS_RS_AffectationMotifAbsenceParDefaut", true, false},
    {"TResultatBaseModifArticleParDefautFamilles", "TResultatBaseArticleParDefaut", "Pour la famille CFA, \"Matière\" est obligatoire", "Chaines_ClientsServeurs_RS_ModificationGenreFamilleArticleParDefautInterdit", true, false},
    {"TResultatBaseSMSimpossibleResponsableSansNoTelephone", "TResultatBaseArticleParDefaut", "Seuls les parents ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.", "ResultatBaseKS_RS_SMSInterditResponsableSansNumeroTelephone", true, false},
    {"TResultatBaseSMSimpossibleProfSansNoTelephone", "TResultatBaseArticleParDefaut", "Seuls les enseignants ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.", "ResultatBaseKS_RS_SMSInterditProfSansNumeroTelephone", true, false},
    {"TResultatBaseSMSimpossibleEtudiantSansNoTelephone", "TResultatBaseArticleParDefaut", "Seuls les étudiants ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.", "ResultatBaseKS_RS_SMSInterditEtudiantSansNumeroTelephone", true, false},
    {"TResultatBaseReceptionEmailimpossibleSansEmail", "TResultatBaseArticleParDefaut", "Il est impossible d'autoriser une personne sans e-mail à recevoir des e-mails.", "ResultatBaseKS_RS_ReceptionEmailInterditSansEmail", true, false},
    {"TResultatBaseAffectationSiteParDefaut", "TResultatBase", "Pour modifier le site par défaut, vous devez désigner le nouveau.", "ResultatBaseKS_RS_AffectationSiteParDefaut", true, false},
    {"TResultatBaseAffectationCalendrierParDefaut", "TResultatBase", "Pour modifier le calendrier par défaut, vous devez désigner le nouveau.", "ResultatBaseKS_RS_AffectationCalendrierParDefaut", true, false},
    {"TResultatBaseNommerRegroupementImpossibleCauseDomaine", "TResultatBase", "Les promotions, TD et options de ce cours n'ont aucune semaine commune dans la période active.", "ResultatBaseKS_RS_AucuneSemaineCommune", true, false},
    {"TResultatBaseNommerRegroupementImpossiblePasPublics", "TResultatBase", "Ce cours n'a pas au moins 2 promotions, TD ou options simultanément sur la période active.", "ResultatBaseKS_RS_PasDePublicsPourRegroupement", true, false},
    {"TResultatBaseNommerRegroupementImpossibleCausePasCree", "TResultatBase", "La création du regroupement a échoué.", "ResultatBaseKS_RS_PasGroupeCree", true, false},
    {"TResultatBasePeriodeDeStageInversee", "TResultatBase", "La fin d'une période de stage précède son début", "ResultatBaseKS_RS_PeriodeDeStageInversee", true, false},
    {"TResultatBaseMaitreDeStageAutreEntreprise", "TResultatBase", "Le maître de stage n'appartient pas à l'entreprise du stage", "ResultatBaseKS_RS_MaitreDeStageAutreEntreprise", true, false},};

// The text registered under AKey; empty when none is.
QString TexteRessourceResultat(const QString& ACle) {
  for (const TChaineRessource* chaine : ChainesRessourcesDuProgramme())
    if (chaine->CleChaine() == ACle) return chaine->TexteIntegre();
  return {};
}

// Each class is made by its reader's instantiator, answers its message,
// error and cancellation, and comes back from a stream as itself.
TEST(ResultatsOperations, ChaqueResultatSeLitSeDitEtFaitLAllerRetour) {
  EXPECT_EQ(std::size(CasResultatsOperations), 47u);
  for (const TCasResultatOperation& cas : CasResultatsOperations) {
    SCOPED_TRACE(cas.Classe);
    Ptr<IInstanciateur> instanciateur =
        Supports<IInstanciateur>(TSingletonMetaInfo::GetMetaInfoParNom(QString::fromLatin1(cas.Classe)));
    ASSERT_TRUE(instanciateur) << "declared for reading";
    Ptr<IResultat> resultat = Supports<IResultat>(instanciateur->InstancierInterface());
    ASSERT_TRUE(resultat);
    auto* objet = dynamic_cast<TObject*>(resultat.get());
    ASSERT_TRUE(objet);
    EXPECT_EQ(objet->ClassName(), QString::fromLatin1(cas.Classe));
    EXPECT_EQ(objet->ClassType().ClassParent()->ClassName(), QString::fromLatin1(cas.Parent));
    EXPECT_EQ(resultat->GetMessage(), QString::fromUtf8(cas.Message));
    EXPECT_EQ(TexteRessourceResultat(QString::fromLatin1(cas.Ressource)), QString::fromUtf8(cas.Message));
    EXPECT_EQ(resultat->EstErreur(), cas.Erreur);
    EXPECT_EQ(resultat->EstAnnulation(), cas.Annulation);
    EXPECT_EQ(bool(Supports<IResultatDroitsInsuffisant>(resultat)),
              std::string_view(cas.Classe) == "TResultatBaseDroitsInsuffisants");
    EXPECT_EQ(dynamic_cast<EResultatAnnulation*>(resultat->CreerException().get()) != nullptr, cas.Annulation);

    TMemoryStream* flux = new TMemoryStream;
    auto formateur = NouveauDetenu<TBinaryFormatter>(TypeEncodageFormateur::UTF8, true, flux);
    formateur->EcrireObjet(resultat.get(), TFSTout::Class());
    flux->SetPosition(0);
    Ptr<IResultat> lu = Supports<IResultat>(formateur->LireObjet(TFSTout::Class()));
    ASSERT_TRUE(lu);
    EXPECT_EQ(dynamic_cast<TObject*>(lu.get())->ClassName(), QString::fromLatin1(cas.Classe));
    EXPECT_EQ(lu->GetMessage(), QString::fromUtf8(cas.Message));
    EXPECT_EQ(flux->Restant(), 0);
  }
}

}  // namespace
}  // namespace ks
