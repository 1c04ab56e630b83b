// The refusals and outcomes that the business services answer, each a
// result class with a fixed French message (a resource string, translated on
// whichever side shows it).
//
// EstErreur is true for every class deriving from TResultatBase and false for
// those deriving from TResultat; EstAnnulation says that the operation was
// given up rather than failed (a bulk operation counts the element among the
// cancelled ones). A service's transaction is rolled back exactly when its
// result is an error. A refusal for lack of rights is always
// TResultatBaseDroitsInsuffisants, which callers recognise through
// IResultatDroitsInsuffisant. The classes deriving from
// TResultatBaseArticleParDefaut carry the table descriptor of the refused
// article (not written to streams).
//
// Every class keeps the TResultat layout on streams (no field of its own)
// and is declared for reading by DeclarerMetaInfoResultatsOperations.
//
// Threads: the main thread, like every result.
#pragma once

#include "database/resultats/ResultatsNetBase.h"

namespace ks {

// Marker of a refusal for lack of rights (no operation).
struct IResultatDroitsInsuffisant : virtual IInterface {
  KS_INTERFACE(IResultatDroitsInsuffisant, "{0E9B3C5D-6A21-4F7E-B8D4-2C71A5E39F60}")
 protected:
  ~IResultatDroitsInsuffisant() = default;
};

// "Erreur sur traitement comptabilisée dans les Echecs": an error, a cancellation.
class TResultatBaseAnnulationTraitementAvecErreur : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseAnnulationTraitementAvecErreur, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
  bool EstAnnulation() override { return true; }
};

// "Erreur sur traitement comptabilisée dans les Succes": not an error, a cancellation.
class TResultatBaseAnnulationTraitementSansErreur : public TResultat {
  KS_CLASSE_DECLAREE(TResultatBaseAnnulationTraitementSansErreur, TResultat)
 public:
  using TResultat::TResultat;
  QString GetMessage() override;
  bool EstAnnulation() override { return true; }
};

// "Droits insuffisants"; a cancellation. Answers IResultatDroitsInsuffisant.
class TResultatBaseDroitsInsuffisants : public TResultatBaseAnnulationTraitementAvecErreur, public virtual IResultatDroitsInsuffisant {
  KS_CLASSE_DECLAREE(TResultatBaseDroitsInsuffisants, TResultatBaseAnnulationTraitementAvecErreur)
  KS_INTERFACES(IResultatDroitsInsuffisant)
 public:
  using TResultatBaseAnnulationTraitementAvecErreur::TResultatBaseAnnulationTraitementAvecErreur;
  QString GetMessage() override;
};

// "Erreur(s) lors de la suppression d'un article": an error.
class TResultatBaseSuppressionElementImpossible : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseSuppressionElementImpossible, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Contexte d'appel incorrect": an error; a call that breaks its calling
// contract (an option outside its values, an empty name, a missing stream,
// a resource of the wrong kind).
class TResultatBaseContexteIncorrect : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseContexteIncorrect, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Modification impossible": an error.
class TResultatBaseModificationElementImpossible : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseModificationElementImpossible, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "C'est un article par défaut !!": an error.
class TResultatBaseModificationElementParDefautImpossible : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseModificationElementParDefautImpossible, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le modèle original de la lettre type est introuvable sur le disque.": an error.
class TResultatLettreOriginaleInexistante : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatLettreOriginaleInexistante, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le répertoire contenant les lettres types originales n'existe pas.": an error.
class TResultatRepertoireLettresOriginalesInexistant : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatRepertoireLettresOriginalesInexistant, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Cet identifiant est déjà utilisé !": an error.
class TResultatBaseLoginDejaUtilise : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseLoginDejaUtilise, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Erreur lors de la manipulation d'un fichier photo": not an error.
class TResultatErreurFichierPhoto : public TResultat {
  KS_CLASSE_DECLAREE(TResultatErreurFichierPhoto, TResultat)
 public:
  using TResultat::TResultat;
  QString GetMessage() override;
};

// "Article protégé": an error.
class TResultatBaseArticleProtege : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseArticleProtege, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Cet identifiant est déjà affecté à un autre élément": an error.
class TResultatBaseIdentifiantDejaAffecte : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseIdentifiantDejaAffecte, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Modification de l'identifiant CAS interdite car une valeur est déjà renseignée": an error.
class TResultatBaseIdentifiantCASDejaAffecte : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseIdentifiantCASDejaAffecte, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Vous n'avez pas accès au cours": an error.
class TResultatBasePasAccesAuCours : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBasePasAccesAuCours, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Impossible de créer un TD ou une option sans partition": an error.
class TResultatBaseCreationTDOuOptionSansPartition : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseCreationTDOuOptionSansPartition, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "La ressource est déjà dans un groupe": an error.
class TResultatBaseRessourceDansGroupe : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseRessourceDansGroupe, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "La ressource est érronée": an error.
class TResultatBaseRessourceErronnee : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseRessourceErronnee, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le nombre de salles est trop faible": an error.
class TResultatBaseNombreSallesTropFaible : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseNombreSallesTropFaible, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Cette salle a une capacité insuffisante pour appartenir au groupe.": an error.
class TResultatBaseCapaciteSalleInsuffisante : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseCapaciteSalleInsuffisante, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Plus d'une salle est utilisée": an error.
class TResultatBasePlusDUneSalleUtilisee : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBasePlusDUneSalleUtilisee, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Plus d'une salle simultanée": an error.
class TResultatBasePlusDUneSalleSimultanee : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBasePlusDUneSalleSimultanee, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le groupe de salles est non vide": an error.
class TResultatBaseGroupeDeSalleNonVide : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseGroupeDeSalleNonVide, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le cursus contient déjà au moins une matière de ce module": an error.
class TResultatBaseMatiereExisteDansCursus : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseMatiereExisteDansCursus, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le libellé existe déjà dans les cursus liés": an error.
class TResultatBaseLibelleMatiereExisteDansCursus : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseLibelleMatiereExisteDansCursus, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "On ne peut pas créer de PointeurLiensPartie entre une promotion et un de ses TD/options": an error.
class TResultatBaseLiensPartieEntreClasseEtTDOption : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseLiensPartieEntreClasseEtTDOption, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Incompatibilité d'affiliation": an error.
class TResultatBaseIncompatibiliteAffiliationLiensPartie : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseIncompatibiliteAffiliationLiensPartie, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Les ressources ont un emploi du temps incompatible": an error.
class TResultatBaseIncompatibiliteZolLiensPartie : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseIncompatibiliteZolLiensPartie, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "L'élement est déjà affecté": an error.
class TResultatBaseElementAffecteAAutreElement : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseElementAffecteAAutreElement, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "L'élement est déjà affecté": an error, a cancellation.
class TResultatBaseAnnulationElementAffecteAAutreElement : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseAnnulationElementAffecteAAutreElement, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
  bool EstAnnulation() override { return true; }
};

// "La modification demandée est inefficace sur le domaine": an error.
class TResultatBaseModificationHorsDomaine : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseModificationHorsDomaine, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Les cours fils ne sont pas compactables": an error.
class TResultatBaseCompactageImpossible : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseCompactageImpossible, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le cours n'est pas fractionnable avec les paramètres passés": an error.
class TResultatBaseFractionnementImpossible : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseFractionnementImpossible, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le nombre maximal d'enseignants est déjà atteint.": an error, a cancellation.
class TResultatBaseDepassementNbMaxProfesseurs : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseDepassementNbMaxProfesseurs, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
  bool EstAnnulation() override { return true; }
};

// "La fin d'une période de stage précède son début": an error.
class TResultatBasePeriodeDeStageInversee : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBasePeriodeDeStageInversee, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Le maître de stage n'appartient pas à l'entreprise du stage": an error.
class TResultatBaseMaitreDeStageAutreEntreprise : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseMaitreDeStageAutreEntreprise, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Pour modifier le motif d'absence par défaut, vous devez désigner le nouveau.": an error.
class TResultatBaseAffectationMotifAbsenceParDefaut : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseAffectationMotifAbsenceParDefaut, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Pour la famille CFA, "Matière" est obligatoire": an error. Carries the table of the refused article.
class TResultatBaseModifArticleParDefautFamilles : public TResultatBaseArticleParDefaut {
  KS_CLASSE_DECLAREE(TResultatBaseModifArticleParDefautFamilles, TResultatBaseArticleParDefaut)
 public:
  using TResultatBaseArticleParDefaut::TResultatBaseArticleParDefaut;
  QString GetMessage() override;
};

// "Seuls les parents ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.": an error. Carries the table of the refused article.
class TResultatBaseSMSimpossibleResponsableSansNoTelephone : public TResultatBaseArticleParDefaut {
  KS_CLASSE_DECLAREE(TResultatBaseSMSimpossibleResponsableSansNoTelephone, TResultatBaseArticleParDefaut)
 public:
  using TResultatBaseArticleParDefaut::TResultatBaseArticleParDefaut;
  QString GetMessage() override;
};

// "Seuls les enseignants ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.": an error. Carries the table of the refused article.
class TResultatBaseSMSimpossibleProfSansNoTelephone : public TResultatBaseArticleParDefaut {
  KS_CLASSE_DECLAREE(TResultatBaseSMSimpossibleProfSansNoTelephone, TResultatBaseArticleParDefaut)
 public:
  using TResultatBaseArticleParDefaut::TResultatBaseArticleParDefaut;
  QString GetMessage() override;
};

// "Seuls les étudiants ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.": an error. Carries the table of the refused article.
class TResultatBaseSMSimpossibleEtudiantSansNoTelephone : public TResultatBaseArticleParDefaut {
  KS_CLASSE_DECLAREE(TResultatBaseSMSimpossibleEtudiantSansNoTelephone, TResultatBaseArticleParDefaut)
 public:
  using TResultatBaseArticleParDefaut::TResultatBaseArticleParDefaut;
  QString GetMessage() override;
};

// "Il est impossible d'autoriser une personne sans e-mail à recevoir des e-mails.": an error. Carries the table of the refused article.
class TResultatBaseReceptionEmailimpossibleSansEmail : public TResultatBaseArticleParDefaut {
  KS_CLASSE_DECLAREE(TResultatBaseReceptionEmailimpossibleSansEmail, TResultatBaseArticleParDefaut)
 public:
  using TResultatBaseArticleParDefaut::TResultatBaseArticleParDefaut;
  QString GetMessage() override;
};

// "Pour modifier le site par défaut, vous devez désigner le nouveau.": an error.
class TResultatBaseAffectationSiteParDefaut : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseAffectationSiteParDefaut, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Pour modifier le calendrier par défaut, vous devez désigner le nouveau.": an error.
class TResultatBaseAffectationCalendrierParDefaut : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseAffectationCalendrierParDefaut, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Les promotions, TD et options de ce cours n'ont aucune semaine commune dans la période active.": an error.
class TResultatBaseNommerRegroupementImpossibleCauseDomaine : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseNommerRegroupementImpossibleCauseDomaine, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "Ce cours n'a pas au moins 2 promotions, TD ou options simultanément sur la période active.": an error.
class TResultatBaseNommerRegroupementImpossiblePasPublics : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseNommerRegroupementImpossiblePasPublics, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};

// "La création du regroupement a échoué.": an error.
class TResultatBaseNommerRegroupementImpossibleCausePasCree : public TResultatBase {
  KS_CLASSE_DECLAREE(TResultatBaseNommerRegroupementImpossibleCausePasCree, TResultatBase)
 public:
  using TResultatBase::TResultatBase;
  QString GetMessage() override;
};
// Declares the meta-information of the classes above (start-up of the library).
void DeclarerMetaInfoResultatsOperations();

}  // namespace ks
