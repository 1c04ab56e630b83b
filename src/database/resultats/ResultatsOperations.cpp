/*
 * Supplies the message texts, the GetMessage bodies and the class registration for the results
 * declared in the header. Each KS_CHAINE_RESSOURCE line ties a group and a name to a French text,
 * which is then read through an accessor spelled group_RS_name. GetMessage of each class does
 * nothing but return one such accessor, so the class alone decides the message and no detail of
 * the refused operation enters it. DeclarerMetaInfoResultatsOperations then declares the classes
 * for reading from streams, and has to run before a stream holding one of them is read. The
 * KS_CLASSE_DEFINIE lines at the end complete the KS_CLASSE_DECLAREE of the header.
 */
#include "database/resultats/ResultatsOperations.h"

#include "core/objects/ChainesRessources.h"

namespace ks {

// The names of these texts are the keys the language modules translate them under.
KS_CHAINE_RESSOURCE(ResultatBase, ErreurAnnulationTraitementAvecErreur, "Erreur sur traitement comptabilisée dans les Echecs")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurAnnulationTraitementSansErreur, "Erreur sur traitement comptabilisée dans les Succes")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurDroitsInsuffisants, "Droits insuffisants")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurSuppressionElementImpossible, "Erreur(s) lors de la suppression d'un article")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurModificationElementImpossible, "Modification impossible")
KS_CHAINE_RESSOURCE(ResultatDebug, ContexteIncorrect, "Contexte d'appel incorrect")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurModificationElementParDefautImpossible, "C'est un article par défaut !!")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurFichierLettreOriginaleInexistant, "Le modèle original de la lettre type est introuvable sur le disque.")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurRepertoireLettresOriginalesInexistant, "Le répertoire contenant les lettres types originales n'existe pas.")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurLoginDejaUtilise, "Cet identifiant est déjà utilisé !")
KS_CHAINE_RESSOURCE(ResultatBase, ErreurFichierPhoto, "Erreur lors de la manipulation d'un fichier photo")
KS_CHAINE_RESSOURCE(ResultatBaseKS, ErreurArticleProtege, "Article protégé")
KS_CHAINE_RESSOURCE(ResultatBaseKS, IdentifiantDejaAffecte, "Cet identifiant est déjà affecté à un autre élément")
KS_CHAINE_RESSOURCE(ResultatBaseKS, IdentifiantCASDejaAffecte, "Modification de l'identifiant CAS interdite car une valeur est déjà renseignée")
KS_CHAINE_RESSOURCE(ResultatBaseKS, PasAccesAuCours, "Vous n'avez pas accès au cours")
KS_CHAINE_RESSOURCE(ResultatBaseKS, ErreurCreationTDOuOptionSansPartition, "Impossible de créer un TD ou une option sans partition")
KS_CHAINE_RESSOURCE(ResultatBaseKS, RessourceDansGroupe, "La ressource est déjà dans un groupe")
KS_CHAINE_RESSOURCE(ResultatBaseKS, RessourceErronnee, "La ressource est érronée")
KS_CHAINE_RESSOURCE(ResultatBaseKS, NombreSallesTropFaible, "Le nombre de salles est trop faible")
KS_CHAINE_RESSOURCE(ResultatBaseKS, CapaciteSalleInsuffisante, "Cette salle a une capacité insuffisante pour appartenir au groupe.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, PlusDUneSalleUtilisee, "Plus d'une salle est utilisée")
KS_CHAINE_RESSOURCE(ResultatBaseKS, PlusDUneSalleSimultanee, "Plus d'une salle simultanée")
KS_CHAINE_RESSOURCE(ResultatBaseKS, GroupeDeSalleNonVide, "Le groupe de salles est non vide")
KS_CHAINE_RESSOURCE(ResultatBaseKS, MatiereExisteDansCursus, "Le cursus contient déjà au moins une matière de ce module")
KS_CHAINE_RESSOURCE(ResultatBaseKS, LibelleMatiereExisteDansCursus, "Le libellé existe déjà dans les cursus liés")
KS_CHAINE_RESSOURCE(ResultatBaseKS, LienPartieEntreClasseEtTDOption, "On ne peut pas créer de PointeurLiensPartie entre une promotion et un de ses TD/options")
KS_CHAINE_RESSOURCE(ResultatBaseKS, IncompatibiliteAffiliationLiensPartie, "Incompatibilité d'affiliation")
KS_CHAINE_RESSOURCE(ResultatBaseKS, IncompatibiliteZolLiensPartie, "Les ressources ont un emploi du temps incompatible")
KS_CHAINE_RESSOURCE(ResultatBaseKS, ElementAffecteAAutreElement, "L'élement est déjà affecté")
KS_CHAINE_RESSOURCE(ResultatBaseKS, ModificationHorsDomaine, "La modification demandée est inefficace sur le domaine")
KS_CHAINE_RESSOURCE(ResultatBaseKS, CompactageImpossible, "Les cours fils ne sont pas compactables")
KS_CHAINE_RESSOURCE(ResultatBaseKS, FractionnementImpossible, "Le cours n'est pas fractionnable avec les paramètres passés")
KS_CHAINE_RESSOURCE(ResultatBaseKS, DepassementNbMaxProfesseurs, "Le nombre maximal d'enseignants est déjà atteint.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, AffectationMotifAbsenceParDefaut, "Pour modifier le motif d'absence par défaut, vous devez désigner le nouveau.")
KS_CHAINE_RESSOURCE(Chaines_ClientsServeurs, ModificationGenreFamilleArticleParDefautInterdit, "Pour la famille CFA, \"Matière\" est obligatoire")
KS_CHAINE_RESSOURCE(ResultatBaseKS, SMSInterditResponsableSansNumeroTelephone, "Seuls les parents ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, SMSInterditProfSansNumeroTelephone, "Seuls les enseignants ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, SMSInterditEtudiantSansNumeroTelephone, "Seuls les étudiants ayant un numéro de téléphone portable ont été autorisés à recevoir des SMS.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, ReceptionEmailInterditSansEmail, "Il est impossible d'autoriser une personne sans e-mail à recevoir des e-mails.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, AffectationSiteParDefaut, "Pour modifier le site par défaut, vous devez désigner le nouveau.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, AffectationCalendrierParDefaut,
                    "Pour modifier le calendrier par défaut, vous devez désigner le nouveau.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, AucuneSemaineCommune, "Les promotions, TD et options de ce cours n'ont aucune semaine commune dans la période active.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, PasDePublicsPourRegroupement, "Ce cours n'a pas au moins 2 promotions, TD ou options simultanément sur la période active.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, PasGroupeCree, "La création du regroupement a échoué.")
KS_CHAINE_RESSOURCE(ResultatBaseKS, PeriodeDeStageInversee, "La fin d'une période de stage précède son début")
KS_CHAINE_RESSOURCE(ResultatBaseKS, MaitreDeStageAutreEntreprise, "Le maître de stage n'appartient pas à l'entreprise du stage")

QString TResultatBaseAnnulationTraitementAvecErreur::GetMessage() { return ResultatBase_RS_ErreurAnnulationTraitementAvecErreur(); }
// The counterpart of the class above: both answer true to EstAnnulation, but this one derives from
// TResultat and so is not an error. A service that returns it keeps its transaction, where the
// "AvecErreur" class causes a rollback. Changing the base class would therefore change what
// happens to the data, not only the wording.
QString TResultatBaseAnnulationTraitementSansErreur::GetMessage() { return ResultatBase_RS_ErreurAnnulationTraitementSansErreur(); }
// Overrides the text inherited from TResultatBaseAnnulationTraitementAvecErreur; without this body
// a refusal for lack of rights would show the generic "Erreur sur traitement..." message.
// EstAnnulation is not overridden again, so it stays true through the parent.
QString TResultatBaseDroitsInsuffisants::GetMessage() { return ResultatBase_RS_ErreurDroitsInsuffisants(); }
QString TResultatBaseSuppressionElementImpossible::GetMessage() { return ResultatBase_RS_ErreurSuppressionElementImpossible(); }
// The one text taken from the group ResultatDebug. The group is part of the accessor's name, so
// moving the text to another group means changing both the KS_CHAINE_RESSOURCE line and this call.
QString TResultatBaseContexteIncorrect::GetMessage() { return ResultatDebug_RS_ContexteIncorrect(); }
// The general refusal of a modification; the next class has a text of its own for the case of a
// default article.
QString TResultatBaseModificationElementImpossible::GetMessage() { return ResultatBase_RS_ErreurModificationElementImpossible(); }
// In spite of "ParDefaut" in its name, this class derives directly from TResultatBase and not from
// TResultatBaseArticleParDefaut, so it does not carry the table descriptor of the refused article.
QString TResultatBaseModificationElementParDefautImpossible::GetMessage() { return ResultatBase_RS_ErreurModificationElementParDefautImpossible(); }
// The name lacks the "Base" of its neighbours, but the class does derive from TResultatBase and is
// an error. This one reports the missing letter file, the next one the missing directory that
// should hold such files.
QString TResultatLettreOriginaleInexistante::GetMessage() { return ResultatBase_RS_ErreurFichierLettreOriginaleInexistant(); }
QString TResultatRepertoireLettresOriginalesInexistant::GetMessage() { return ResultatBase_RS_ErreurRepertoireLettresOriginalesInexistant(); }
// Three results speak of an identifier already taken, and each has its own text: this one for an
// identifier in use, TResultatBaseIdentifiantDejaAffecte for one held by another element, and
// TResultatBaseIdentifiantCASDejaAffecte for a CAS identifier that already has a value and may not
// be changed.
QString TResultatBaseLoginDejaUtilise::GetMessage() { return ResultatBase_RS_ErreurLoginDejaUtilise(); }
// The text begins with "Erreur", yet the class derives from TResultat: EstErreur is false and
// EstAnnulation is not overridden. A trouble with a photo file is thus reported without rolling
// back the operation that met it.
QString TResultatErreurFichierPhoto::GetMessage() { return ResultatBase_RS_ErreurFichierPhoto(); }
// From here on the texts come from the group ResultatBaseKS, with the single exception of
// TResultatBaseModifArticleParDefautFamilles.
QString TResultatBaseArticleProtege::GetMessage() { return ResultatBaseKS_RS_ErreurArticleProtege(); }
QString TResultatBaseIdentifiantDejaAffecte::GetMessage() { return ResultatBaseKS_RS_IdentifiantDejaAffecte(); }
QString TResultatBaseIdentifiantCASDejaAffecte::GetMessage() { return ResultatBaseKS_RS_IdentifiantCASDejaAffecte(); }
QString TResultatBasePasAccesAuCours::GetMessage() { return ResultatBaseKS_RS_PasAccesAuCours(); }
// The resource name carries an "Erreur" prefix that the class name does not have. Class and text
// names often differ in this way, so search by the accessor used here rather than by the class
// name.
QString TResultatBaseCreationTDOuOptionSansPartition::GetMessage() { return ResultatBaseKS_RS_ErreurCreationTDOuOptionSansPartition(); }
QString TResultatBaseRessourceDansGroupe::GetMessage() { return ResultatBaseKS_RS_RessourceDansGroupe(); }
QString TResultatBaseRessourceErronnee::GetMessage() { return ResultatBaseKS_RS_RessourceErronnee(); }
QString TResultatBaseNombreSallesTropFaible::GetMessage() { return ResultatBaseKS_RS_NombreSallesTropFaible(); }
QString TResultatBaseCapaciteSalleInsuffisante::GetMessage() { return ResultatBaseKS_RS_CapaciteSalleInsuffisante(); }
// Not the same refusal as the next one: this text is about more than one room being used at all,
// the next about more than one room at the same time.
QString TResultatBasePlusDUneSalleUtilisee::GetMessage() { return ResultatBaseKS_RS_PlusDUneSalleUtilisee(); }
QString TResultatBasePlusDUneSalleSimultanee::GetMessage() { return ResultatBaseKS_RS_PlusDUneSalleSimultanee(); }
QString TResultatBaseGroupeDeSalleNonVide::GetMessage() { return ResultatBaseKS_RS_GroupeDeSalleNonVide(); }
QString TResultatBaseMatiereExisteDansCursus::GetMessage() { return ResultatBaseKS_RS_MatiereExisteDansCursus(); }
QString TResultatBaseLibelleMatiereExisteDansCursus::GetMessage() { return ResultatBaseKS_RS_LibelleMatiereExisteDansCursus(); }
// The class says "Liens" and the resource "Lien". The resource spelling is the translation key, so
// aligning the two names would also require the language modules to follow.
QString TResultatBaseLiensPartieEntreClasseEtTDOption::GetMessage() { return ResultatBaseKS_RS_LienPartieEntreClasseEtTDOption(); }
QString TResultatBaseIncompatibiliteAffiliationLiensPartie::GetMessage() { return ResultatBaseKS_RS_IncompatibiliteAffiliationLiensPartie(); }
QString TResultatBaseIncompatibiliteZolLiensPartie::GetMessage() { return ResultatBaseKS_RS_IncompatibiliteZolLiensPartie(); }
QString TResultatBaseElementAffecteAAutreElement::GetMessage() { return ResultatBaseKS_RS_ElementAffecteAAutreElement(); }
// Returns the same text as the class above, which is why 47 classes need only 46 texts. The two
// differ in EstAnnulation alone, true here and not overridden above, so a caller has to tell them
// apart by that answer or by the class, never by the message. Rewording the text changes both.
QString TResultatBaseAnnulationElementAffecteAAutreElement::GetMessage() { return ResultatBaseKS_RS_ElementAffecteAAutreElement(); }
QString TResultatBaseModificationHorsDomaine::GetMessage() { return ResultatBaseKS_RS_ModificationHorsDomaine(); }
QString TResultatBaseCompactageImpossible::GetMessage() { return ResultatBaseKS_RS_CompactageImpossible(); }
QString TResultatBaseFractionnementImpossible::GetMessage() { return ResultatBaseKS_RS_FractionnementImpossible(); }
// Both an error and a cancellation: the transaction is rolled back, and a bulk operation counts
// the element among the cancelled ones rather than the failed ones.
QString TResultatBaseDepassementNbMaxProfesseurs::GetMessage() { return ResultatBaseKS_RS_DepassementNbMaxProfesseurs(); }
// Same kind of refusal as for the default site and the default calendar further down: a default is
// changed by designating its replacement. All three derive directly from TResultatBase and carry
// no table descriptor.
QString TResultatBaseAffectationMotifAbsenceParDefaut::GetMessage() { return ResultatBaseKS_RS_AffectationMotifAbsenceParDefaut(); }
// The only text of the group Chaines_ClientsServeurs. This class and the four after it derive from
// TResultatBaseArticleParDefaut: they hold the table descriptor of the refused article, but the
// message does not use it, so a caller who wants to name the table must read it from the result.
QString TResultatBaseModifArticleParDefautFamilles::GetMessage() { return Chaines_ClientsServeurs_RS_ModificationGenreFamilleArticleParDefautInterdit(); }
// The resources of the three SMS refusals are named "SMSInterdit...", the classes
// "SMSimpossible...". The classes are kept apart by the kind of person concerned (parent, teacher,
// student) because each text names that kind outright instead of taking it as a parameter.
QString TResultatBaseSMSimpossibleResponsableSansNoTelephone::GetMessage() { return ResultatBaseKS_RS_SMSInterditResponsableSansNumeroTelephone(); }
QString TResultatBaseSMSimpossibleProfSansNoTelephone::GetMessage() { return ResultatBaseKS_RS_SMSInterditProfSansNumeroTelephone(); }
QString TResultatBaseSMSimpossibleEtudiantSansNoTelephone::GetMessage() { return ResultatBaseKS_RS_SMSInterditEtudiantSansNumeroTelephone(); }
QString TResultatBaseReceptionEmailimpossibleSansEmail::GetMessage() { return ResultatBaseKS_RS_ReceptionEmailInterditSansEmail(); }
QString TResultatBaseAffectationSiteParDefaut::GetMessage() { return ResultatBaseKS_RS_AffectationSiteParDefaut(); }
QString TResultatBaseAffectationCalendrierParDefaut::GetMessage() {
  return ResultatBaseKS_RS_AffectationCalendrierParDefaut();
}
// The class name gives the cause as "Domaine", the text puts it in the user's terms: no week
// common to the promotions, TD and options of the course within the active period. The next two
// classes cover the other causes for which a grouping cannot be named: fewer than 2 of these
// audiences at the same time, and a grouping whose creation failed.
QString TResultatBaseNommerRegroupementImpossibleCauseDomaine::GetMessage() { return ResultatBaseKS_RS_AucuneSemaineCommune(); }
QString TResultatBaseNommerRegroupementImpossiblePasPublics::GetMessage() { return ResultatBaseKS_RS_PasDePublicsPourRegroupement(); }
QString TResultatBaseNommerRegroupementImpossibleCausePasCree::GetMessage() { return ResultatBaseKS_RS_PasGroupeCree(); }
QString TResultatBasePeriodeDeStageInversee::GetMessage() { return ResultatBaseKS_RS_PeriodeDeStageInversee(); }
QString TResultatBaseMaitreDeStageAutreEntreprise::GetMessage() { return ResultatBaseKS_RS_MaitreDeStageAutreEntreprise(); }

// One call per class, in the same order as the GetMessage bodies above and the KS_CLASSE_DEFINIE
// lines below, so that the three lists can be compared side by side. The header's order differs
// slightly: it places the two "Stage" classes earlier. A new result class needs an entry in each
// of the three lists, plus a text unless it shares one. The parent classes TResultat,
// TResultatBase and TResultatBaseArticleParDefaut are not declared by this function.
void DeclarerMetaInfoResultatsOperations() {
  TResultatBaseAnnulationTraitementAvecErreur::Class().DeclarerMetaInfoClasse();
  TResultatBaseAnnulationTraitementSansErreur::Class().DeclarerMetaInfoClasse();
  // Declared in its own right although its parent is declared two lines above, since each class
  // has its own Class().
  TResultatBaseDroitsInsuffisants::Class().DeclarerMetaInfoClasse();
  TResultatBaseSuppressionElementImpossible::Class().DeclarerMetaInfoClasse();
  TResultatBaseContexteIncorrect::Class().DeclarerMetaInfoClasse();
  TResultatBaseModificationElementImpossible::Class().DeclarerMetaInfoClasse();
  TResultatBaseModificationElementParDefautImpossible::Class().DeclarerMetaInfoClasse();
  TResultatLettreOriginaleInexistante::Class().DeclarerMetaInfoClasse();
  TResultatRepertoireLettresOriginalesInexistant::Class().DeclarerMetaInfoClasse();
  TResultatBaseLoginDejaUtilise::Class().DeclarerMetaInfoClasse();
  TResultatErreurFichierPhoto::Class().DeclarerMetaInfoClasse();
  TResultatBaseArticleProtege::Class().DeclarerMetaInfoClasse();
  TResultatBaseIdentifiantDejaAffecte::Class().DeclarerMetaInfoClasse();
  TResultatBaseIdentifiantCASDejaAffecte::Class().DeclarerMetaInfoClasse();
  TResultatBasePasAccesAuCours::Class().DeclarerMetaInfoClasse();
  TResultatBaseCreationTDOuOptionSansPartition::Class().DeclarerMetaInfoClasse();
  TResultatBaseRessourceDansGroupe::Class().DeclarerMetaInfoClasse();
  TResultatBaseRessourceErronnee::Class().DeclarerMetaInfoClasse();
  TResultatBaseNombreSallesTropFaible::Class().DeclarerMetaInfoClasse();
  TResultatBaseCapaciteSalleInsuffisante::Class().DeclarerMetaInfoClasse();
  TResultatBasePlusDUneSalleUtilisee::Class().DeclarerMetaInfoClasse();
  TResultatBasePlusDUneSalleSimultanee::Class().DeclarerMetaInfoClasse();
  TResultatBaseGroupeDeSalleNonVide::Class().DeclarerMetaInfoClasse();
  TResultatBaseMatiereExisteDansCursus::Class().DeclarerMetaInfoClasse();
  TResultatBaseLibelleMatiereExisteDansCursus::Class().DeclarerMetaInfoClasse();
  TResultatBaseLiensPartieEntreClasseEtTDOption::Class().DeclarerMetaInfoClasse();
  TResultatBaseIncompatibiliteAffiliationLiensPartie::Class().DeclarerMetaInfoClasse();
  TResultatBaseIncompatibiliteZolLiensPartie::Class().DeclarerMetaInfoClasse();
  TResultatBaseElementAffecteAAutreElement::Class().DeclarerMetaInfoClasse();
  // This entry matters although the message equals that of the previous class: with no field of
  // its own and an identical text, the class is all that tells the reading side that the result is
  // a cancellation.
  TResultatBaseAnnulationElementAffecteAAutreElement::Class().DeclarerMetaInfoClasse();
  TResultatBaseModificationHorsDomaine::Class().DeclarerMetaInfoClasse();
  TResultatBaseCompactageImpossible::Class().DeclarerMetaInfoClasse();
  TResultatBaseFractionnementImpossible::Class().DeclarerMetaInfoClasse();
  TResultatBaseDepassementNbMaxProfesseurs::Class().DeclarerMetaInfoClasse();
  TResultatBaseAffectationMotifAbsenceParDefaut::Class().DeclarerMetaInfoClasse();
  // For this class and the next four, the table descriptor is not written to streams, so code that
  // receives such a result through a stream cannot count on finding the table in it.
  TResultatBaseModifArticleParDefautFamilles::Class().DeclarerMetaInfoClasse();
  TResultatBaseSMSimpossibleResponsableSansNoTelephone::Class().DeclarerMetaInfoClasse();
  TResultatBaseSMSimpossibleProfSansNoTelephone::Class().DeclarerMetaInfoClasse();
  TResultatBaseSMSimpossibleEtudiantSansNoTelephone::Class().DeclarerMetaInfoClasse();
  TResultatBaseReceptionEmailimpossibleSansEmail::Class().DeclarerMetaInfoClasse();
  TResultatBaseAffectationSiteParDefaut::Class().DeclarerMetaInfoClasse();
  TResultatBaseAffectationCalendrierParDefaut::Class().DeclarerMetaInfoClasse();
  TResultatBaseNommerRegroupementImpossibleCauseDomaine::Class().DeclarerMetaInfoClasse();
  TResultatBaseNommerRegroupementImpossiblePasPublics::Class().DeclarerMetaInfoClasse();
  TResultatBaseNommerRegroupementImpossibleCausePasCree::Class().DeclarerMetaInfoClasse();
  TResultatBasePeriodeDeStageInversee::Class().DeclarerMetaInfoClasse();
  TResultatBaseMaitreDeStageAutreEntreprise::Class().DeclarerMetaInfoClasse();}

// Completes, one for one, the KS_CLASSE_DECLAREE of the header. The lines stand inside namespace
// ks because they name the classes without qualification, and in the source file rather than the
// header so that each definition occurs once in the program.
KS_CLASSE_DEFINIE(TResultatBaseAnnulationTraitementAvecErreur)
KS_CLASSE_DEFINIE(TResultatBaseAnnulationTraitementSansErreur)
KS_CLASSE_DEFINIE(TResultatBaseDroitsInsuffisants)
KS_CLASSE_DEFINIE(TResultatBaseSuppressionElementImpossible)
KS_CLASSE_DEFINIE(TResultatBaseContexteIncorrect)
KS_CLASSE_DEFINIE(TResultatBaseModificationElementImpossible)
KS_CLASSE_DEFINIE(TResultatBaseModificationElementParDefautImpossible)
KS_CLASSE_DEFINIE(TResultatLettreOriginaleInexistante)
KS_CLASSE_DEFINIE(TResultatRepertoireLettresOriginalesInexistant)
KS_CLASSE_DEFINIE(TResultatBaseLoginDejaUtilise)
KS_CLASSE_DEFINIE(TResultatErreurFichierPhoto)
KS_CLASSE_DEFINIE(TResultatBaseArticleProtege)
KS_CLASSE_DEFINIE(TResultatBaseIdentifiantDejaAffecte)
KS_CLASSE_DEFINIE(TResultatBaseIdentifiantCASDejaAffecte)
KS_CLASSE_DEFINIE(TResultatBasePasAccesAuCours)
KS_CLASSE_DEFINIE(TResultatBaseCreationTDOuOptionSansPartition)
KS_CLASSE_DEFINIE(TResultatBaseRessourceDansGroupe)
KS_CLASSE_DEFINIE(TResultatBaseRessourceErronnee)
KS_CLASSE_DEFINIE(TResultatBaseNombreSallesTropFaible)
KS_CLASSE_DEFINIE(TResultatBaseCapaciteSalleInsuffisante)
KS_CLASSE_DEFINIE(TResultatBasePlusDUneSalleUtilisee)
KS_CLASSE_DEFINIE(TResultatBasePlusDUneSalleSimultanee)
KS_CLASSE_DEFINIE(TResultatBaseGroupeDeSalleNonVide)
KS_CLASSE_DEFINIE(TResultatBaseMatiereExisteDansCursus)
KS_CLASSE_DEFINIE(TResultatBaseLibelleMatiereExisteDansCursus)
KS_CLASSE_DEFINIE(TResultatBaseLiensPartieEntreClasseEtTDOption)
KS_CLASSE_DEFINIE(TResultatBaseIncompatibiliteAffiliationLiensPartie)
KS_CLASSE_DEFINIE(TResultatBaseIncompatibiliteZolLiensPartie)
KS_CLASSE_DEFINIE(TResultatBaseElementAffecteAAutreElement)
KS_CLASSE_DEFINIE(TResultatBaseAnnulationElementAffecteAAutreElement)
KS_CLASSE_DEFINIE(TResultatBaseModificationHorsDomaine)
KS_CLASSE_DEFINIE(TResultatBaseCompactageImpossible)
KS_CLASSE_DEFINIE(TResultatBaseFractionnementImpossible)
KS_CLASSE_DEFINIE(TResultatBaseDepassementNbMaxProfesseurs)
KS_CLASSE_DEFINIE(TResultatBaseAffectationMotifAbsenceParDefaut)
KS_CLASSE_DEFINIE(TResultatBaseModifArticleParDefautFamilles)
KS_CLASSE_DEFINIE(TResultatBaseSMSimpossibleResponsableSansNoTelephone)
KS_CLASSE_DEFINIE(TResultatBaseSMSimpossibleProfSansNoTelephone)
KS_CLASSE_DEFINIE(TResultatBaseSMSimpossibleEtudiantSansNoTelephone)
KS_CLASSE_DEFINIE(TResultatBaseReceptionEmailimpossibleSansEmail)
KS_CLASSE_DEFINIE(TResultatBaseAffectationSiteParDefaut)
KS_CLASSE_DEFINIE(TResultatBaseAffectationCalendrierParDefaut)
KS_CLASSE_DEFINIE(TResultatBaseNommerRegroupementImpossibleCauseDomaine)
KS_CLASSE_DEFINIE(TResultatBaseNommerRegroupementImpossiblePasPublics)
KS_CLASSE_DEFINIE(TResultatBaseNommerRegroupementImpossibleCausePasCree)
KS_CLASSE_DEFINIE(TResultatBasePeriodeDeStageInversee)
KS_CLASSE_DEFINIE(TResultatBaseMaitreDeStageAutreEntreprise)

}  // namespace ks
