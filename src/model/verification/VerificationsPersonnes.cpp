/*
 * Checks records of person-related tables (subjects, civilities, user copies, sent messages,
 * publication tabs and others) and repairs many of the faults found. Tester reads one record and
 * returns either an empty Ptr, meaning nothing to report, or an error built by
 * GenerationErreurStandard. Repairs go through CorrigerArticle, which edits the record it is
 * handed, or through Corriger, which calls services or the table itself; several Corriger methods
 * fall back on the inherited one when a service is absent. Comparisons with the users base are
 * skipped when there is none. The functions near the end attach the checks to a table's verifier
 * or hand them back as a list.
 */
#include "model/verification/VerificationsPersonnes.h"

#include <algorithm>
#include <optional>

#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "core/serialisation/Resultat.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Civilite.h"
#include "model/interfaces/ServiceKS_CopieGroupeUtilisateur.h"
#include "model/interfaces/ServiceKS_CopieUtilisateur.h"
#include "model/interfaces/ServiceKS_Eleve.h"
#include "model/interfaces/ServiceKS_Etablissement.h"
#include "model/interfaces/ServiceKS_GenreEtablissement.h"
#include "model/interfaces/ServiceKS_Matiere.h"
#include "model/interfaces/ServiceKS_Professeur.h"
#include "model/interfaces/ServiceKS_PublicationSurInternet.h"
#include "model/interfaces/ServiceKS_Responsable.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/tables/TableCP_FichierExterne.h"
#include "model/tables/TableCP_LettreEnvoyee.h"
#include "model/tables/TableKS_Civilite.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Etablissement.h"
#include "model/tables/TableKS_FormatImpression.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Personnel.h"
#include "model/tables/TableKS_PublicationSurInternet.h"
#include "model/tables/TableKS_RelationEleveResponsable.h"
#include "model/tables/TableKS_Responsable.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Stage.h"
#include "model/utilisateurs/UtilisateurConnecte.h"

namespace ks {

// Each entry is read below through an accessor named VerificationsPersonnes_RS_ plus the entry's
// name. Texts holding %d go through Format with the record number, while those without it are
// passed as they are, so adding or removing a %d means changing the call too. MatiereARenommer is
// no message: it is written into the data as a subject's label.
KS_CHAINE_RESSOURCE(VerificationsPersonnes, MatiereBooleen,
                    "La matière n°%d a un champ de type booléen dont l'ORD ne vaut ni 0 ni 1.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, MatiereVide, "La matière n°%d a un libellé vide.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, MatiereARenommer, "#####A Renommer#####")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, CiviliteVide, "La civilité n°%d a un libellé vide.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, GenreEtablissementVide, "Le genre établissement n°%d a un libellé vide.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, NoOriginalIncorrect, "NoOriginal incorrect")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, CopieGroupeSansNom,
                    "La copie groupe utilisateur n°%d a un champ nom non renseigné.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, CopieGroupeNomPasAJour,
                    "La copie groupe utilisateur n°%d a un champ nom pas à jour.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, CopieSansNom, "La copie utilisateur n°%d a un champ nom non renseigné.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, CopieNomPasAJour, "La copie utilisateur n°%d a un champ nom pas à jour.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, CopiePrenomPasAJour,
                    "La copie utilisateur n°%d a un champ prenom pas à jour.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, CopieGroupePasAJour,
                    "La copie utilisateur n°%d a un champ NoCopieGroupe pas à jour.")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, NiveauIncorrect, "Niveau incorrect")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, FichierInexistant,
                    "Les parametres d'impression  n°%d référence un fichier externe inexistant")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, FichierMauvaisGenre,
                    "Les parametres d'impression n°%d référence un fichier du mauvais genre")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, DestinataireIncorrect, "NumeroDestinataire incorrect")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, CibleIncorrecte, "NumeroCible incorrect")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, OngletSansSousOngletPublie, "Onglets publié sans sous-onglets publiés")
KS_CHAINE_RESSOURCE(VerificationsPersonnes, OngletDepublie, "Onglets depublié avec sous-onglets publiés")

namespace verifications_personnes {

// The cast is unchecked, so a check using this helper has to be attached to a base that really is
// a TBaseXiKS, and BaseXi() must not be null.
TBaseXiKS& BasePersonnes(const TVerificationUnitaire& ACheck) { return *static_cast<TBaseXiKS*>(ACheck.BaseXi()); }

// The users base the planning sees; nil without one.
IBaseUtilisateurs* BaseUtilisateursVerif(TBaseXiKS& ABase) {
  // Two absences end in the same null: no connected-user manager at all, or a manager that has no
  // users base. Callers test only the returned pointer.
  IGestionUtilisateurConnecte* gestion = ABase.GestionUtilisateurConnecte();
  return gestion ? gestion->BaseUtilisateurs() : nullptr;
}

// The user the copy stands for, when the users base holds it.
struct TOriginalCopieUtilisateur {
  // Nom and Prenom mean something only when Connu is true; otherwise they must not be compared
  // with the copy, or a missing users base would look like a changed name.
  bool Connu = false;
  QString Nom, Prenom;
};
TOriginalCopieUtilisateur OriginalDeCopieUtilisateur(TBaseXiKS& ABase, const TypeCopieUtilisateur& ACopie) {
  TOriginalCopieUtilisateur o;
  IBaseUtilisateurs* utilisateurs = BaseUtilisateursVerif(ABase);
  // A NoOriginal of 0 means the copy is tied to no user, so no lookup is made and Connu stays
  // false. The lookup's own result decides Connu in the other cases.
  if (utilisateurs && ACopie.NoOriginal != 0)
    o.Connu = utilisateurs->NomEtPrenomUtilisateur(ACopie.NoOriginal, o.Nom, o.Prenom);
  return o;
}

// The name of the group the copy stands for, when the users base holds it.
bool NomOriginalCopieGroupe(TBaseXiKS& ABase, const TypeCopieGroupeUtilisateur& ACopie, QString& ANom) {
  // The && chain stops at the first missing condition, so ANom is handed to the lookup only when
  // there is a users base and a non-zero NoOriginal. Callers read ANom only after a true result.
  IBaseUtilisateurs* utilisateurs = BaseUtilisateursVerif(ABase);
  return utilisateurs && ACopie.NoOriginal != 0 && utilisateurs->NomGroupeUtilisateurs(ACopie.NoOriginal, ANom);
}

// The person table of each kind of person.
TXiClientServeur_* TableDIndividuVerif(TBaseXiKS& ABase, TypeGenreIndividu AGenre) {
  // There is no default case: a kind without a case falls through to the null return, which the
  // message check takes as "not tested". A new kind of person therefore goes unchecked until its
  // table is added here.
  switch (AGenre) {
    case TypeGenreIndividu::GI_Enseignant: return ABase.XiRessource();
    case TypeGenreIndividu::GI_Etudiant: return ABase.XiEleve();
    case TypeGenreIndividu::GI_Parent: return ABase.XiResponsable();
    case TypeGenreIndividu::GI_Personnel: return ABase.XiPersonnel();
    case TypeGenreIndividu::GI_ResponsableEntreprise: return ABase.XiEntreprise();
    case TypeGenreIndividu::GI_MaitreDeStage: return ABase.XiMaitreDeStage();
  }
  return nullptr;
}

}  // namespace verifications_personnes

using namespace verifications_personnes;

// ---------------------------------------------------------------------------
// Subjects, civilities, establishment kinds

Ptr<IErreur> TVerificateurMatiereBoolean::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // EstValide is asked of the stored fields before they are used as booleans, since the point is
  // to catch a stored value that is neither 0 nor 1. One bad field out of the two is enough for
  // the single error.
  const TypeMatiere& m = BasePersonnes(*this).XiMatiere()->Lire(ANumeroArticle);
  if (!m.EstPublie.EstValide() || !m.NonImprimable.EstValide())
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_MatiereBooleen(), ANumeroArticle), ANumeroArticle);
  return {};
}

// Converting each field to bool and assigning it back leaves a plain true or false in the record,
// which is what Tester accepts. ARecord must point to a TypeMatiere, as the cast is not checked.
void TVerificateurMatiereBoolean::CorrigerArticle(void* ARecord) {
  auto& m = *static_cast<TypeMatiere*>(ARecord);
  m.EstPublie = bool(m.EstPublie);
  m.NonImprimable = bool(m.NonImprimable);
}

Ptr<IErreur> TVerificateurMatiereVide::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  if (BasePersonnes(*this).XiMatiere()->Lire(ANumeroArticle).Libelle.isEmpty())
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_MatiereVide(), ANumeroArticle), ANumeroArticle);
  return {};
}

// Deletion is tried first, and a refusal by exception turns into a rename. Either way the record
// no longer has an empty label, so Tester has nothing left to report. An exception thrown by the
// rename itself is not caught here and leaves the method.
Ptr<IErreur> TVerificateurMatiereVide::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  const Ptr<IServiceMatiere> matieres = Service<IServiceMatiere>();
  if (!matieres) return TVerificationArticleKS::Corriger(ANumeroArticle, AOptions);  // reported only
  try {
    matieres->Supprimer(ANumeroArticle);
  } catch (const Exception&) {
    // Still used: renamed for a person to see.
    matieres->ModifierLibelle(ANumeroArticle, VerificationsPersonnes_RS_MatiereARenommer());
  }
  return {};  // tested again by the engine
}

Ptr<IErreur> TVerificateurCiviliteVide::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  if (BasePersonnes(*this).XiCivilite()->Lire(ANumeroArticle).Nom.isEmpty())
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_CiviliteVide(), ANumeroArticle), ANumeroArticle);
  return {};
}

// Detaches each student, guardian and teacher found with this civility by setting theirs to 0,
// then deletes the civility. The order matters: deleting first would leave people pointing at a
// record that is gone.
Ptr<IErreur> TVerificateurCiviliteVide::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  TBaseXiKS& base = BasePersonnes(*this);
  const Ptr<IServiceEleve> eleves = Service<IServiceEleve>();
  const Ptr<IServiceResponsable> responsables = Service<IServiceResponsable>();
  const Ptr<IServiceProfesseur> professeurs = Service<IServiceProfesseur>();
  const Ptr<IServiceCivilite> civilites = Service<IServiceCivilite>();
  // All four services are required before the first change, so a missing one cannot leave, say,
  // the students detached while the teachers still use the civility.
  if (!eleves || !responsables || !professeurs || !civilites)
    return TVerificationArticleKS::Corriger(ANumeroArticle, AOptions);  // reported only
  for (uint32_t eleve : base.XiEleve()->IdentsParCivilite(ANumeroArticle)) eleves->ModifierCivilite(eleve, 0);
  for (uint32_t responsable : base.XiResponsable()->IdentsParCivilite(ANumeroArticle))
    responsables->ModifierCivilite(responsable, 0);
  for (uint32_t professeur : base.XiRessource()->IdentsProfesseursParCivilite(ANumeroArticle))
    professeurs->ModifierCivilite(professeur, 0);
  civilites->Supprimer(ANumeroArticle);
  return {};
}

Ptr<IErreur> TVerificateurGenreEtablissementVide::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  if (BasePersonnes(*this).XiGenreEtablissement()->Lire(ANumeroArticle).Libelle.isEmpty())
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_GenreEtablissementVide(), ANumeroArticle),
                                    ANumeroArticle);
  return {};
}

// Same scheme as for civilities: establishments of this kind are set to 0 before the kind is
// deleted, so that none keeps the number of a deleted record. Both services are obtained before
// anything is changed.
Ptr<IErreur> TVerificateurGenreEtablissementVide::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  const Ptr<IServiceEtablissement> etablissements = Service<IServiceEtablissement>();
  const Ptr<IServiceGenreEtablissement> genres = Service<IServiceGenreEtablissement>();
  if (!etablissements || !genres) return TVerificationArticleKS::Corriger(ANumeroArticle, AOptions);
  for (uint32_t etablissement : BasePersonnes(*this).XiEtablissement()->IdentsParGenreEtablissement(ANumeroArticle))
    etablissements->ModifierGenreEtablissement(etablissement, 0);
  genres->Supprimer(ANumeroArticle);
  return {};
}

// ---------------------------------------------------------------------------
// Copies of the users base's groups and users

Ptr<IErreur> TVerificateurCopieGroupeUtilisateurNoOriginal::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // Only a non-zero number that the users base does not know is an error. For example, NoOriginal
  // 12 with no group 12 is reported, whereas 0 passes, being the mark of a copy without an
  // original.
  TBaseXiKS& base = BasePersonnes(*this);
  const uint32_t original = base.XiCopieGroupeUtilisateur()->Lire(ANumeroArticle).NoOriginal;
  IBaseUtilisateurs* utilisateurs = BaseUtilisateursVerif(base);
  // Without a users base nothing is known to be wrong.
  if (original != 0 && utilisateurs && !utilisateurs->GroupeUtilisateursExiste(original))
    return GenerationErreurStandard(VerificationsPersonnes_RS_NoOriginalIncorrect(), ANumeroArticle);
  return {};
}

// Writing 0 cuts the link but keeps the copy and its name. Tester skips 0, so the corrected record
// passes, and the name check no longer looks for an original.
void TVerificateurCopieGroupeUtilisateurNoOriginal::CorrigerArticle(void* ARecord) {
  static_cast<TypeCopieGroupeUtilisateur*>(ARecord)->NoOriginal = 0;
}

Ptr<IErreur> TVerificateurCopieGroupeUtilisateurNom::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BasePersonnes(*this);
  const TypeCopieGroupeUtilisateur& copie = base.XiCopieGroupeUtilisateur()->Lire(ANumeroArticle);
  // An empty name is an error by itself, even without a users base. The comparison with the
  // original comes second and counts only when the original's name could be obtained.
  if (copie.Nom.isEmpty())
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_CopieGroupeSansNom(), ANumeroArticle),
                                    ANumeroArticle);
  QString nom;
  if (NomOriginalCopieGroupe(base, copie, nom) && nom != copie.Nom)
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_CopieGroupeNomPasAJour(), ANumeroArticle),
                                    ANumeroArticle);
  return {};
}

// Takes the original's name when it is known and differs; deletes the copy only when it has
// neither a name nor an original. With NoOriginal 12, stored name "A" and original "B", the copy
// is renamed "B"; with NoOriginal 0 and no name, it is removed. A nameless copy that still has a
// non-zero NoOriginal is never deleted here.
Ptr<IErreur> TVerificateurCopieGroupeUtilisateurNom::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  TerminerArticle(AOptions);
  TBaseXiKS& base = BasePersonnes(*this);
  const TypeCopieGroupeUtilisateur copie = base.XiCopieGroupeUtilisateur()->Lire(ANumeroArticle);
  QString nom;
  if (NomOriginalCopieGroupe(base, copie, nom) && nom != copie.Nom) {
    // The new name goes through the service; without one the record stays as it is and the method
    // still returns no error of its own.
    if (const Ptr<IServiceCopieGroupeUtilisateur> service = Service<IServiceCopieGroupeUtilisateur>())
      service->ModifierNom(ANumeroArticle, nom);
  } else if (copie.NoOriginal == 0 && copie.Nom.isEmpty()) {
    return SuppressionArticle(ANumeroArticle);
  }
  return {};
}

Ptr<IErreur> TVerificateurCopieUtilisateurNoOriginal::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BasePersonnes(*this);
  // Same rule as for group copies: 0 passes, and so does any number when there is no users base to
  // ask.
  const uint32_t original = base.XiCopieUtilisateur()->Lire(ANumeroArticle).NoOriginal;
  IBaseUtilisateurs* utilisateurs = BaseUtilisateursVerif(base);
  if (original != 0 && utilisateurs && !utilisateurs->UtilisateurExiste(original))
    return GenerationErreurStandard(VerificationsPersonnes_RS_NoOriginalIncorrect(), ANumeroArticle);
  return {};
}

// Only the link is reset; the surname and first name stay in the copy. Once NoOriginal is 0, the
// name check and the group check no longer consult the users base for this copy.
void TVerificateurCopieUtilisateurNoOriginal::CorrigerArticle(void* ARecord) {
  static_cast<TypeCopieUtilisateur*>(ARecord)->NoOriginal = 0;
}

Ptr<IErreur> TVerificateurCopieUtilisateurNom::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BasePersonnes(*this);
  const TypeCopieUtilisateur& copie = base.XiCopieUtilisateur()->Lire(ANumeroArticle);
  if (copie.Nom.isEmpty())
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_CopieSansNom(), ANumeroArticle), ANumeroArticle);
  // At most one error comes out of a call, the surname being compared before the first name. A
  // copy wrong in both is reported for its surname only. An unknown original ends the test, since
  // there is nothing to compare with.
  const TOriginalCopieUtilisateur original = OriginalDeCopieUtilisateur(base, copie);
  if (!original.Connu) return {};
  if (original.Nom != copie.Nom)
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_CopieNomPasAJour(), ANumeroArticle),
                                    ANumeroArticle);
  if (original.Prenom != copie.Prenom)
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_CopiePrenomPasAJour(), ANumeroArticle),
                                    ANumeroArticle);
  return {};
}

// Surname and first name are written together, so a copy wrong in both is put right in one pass
// although Tester names just the surname. Deletion is kept for a copy with no original and no
// surname; a first name alone does not save it.
Ptr<IErreur> TVerificateurCopieUtilisateurNom::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  TerminerArticle(AOptions);
  TBaseXiKS& base = BasePersonnes(*this);
  const TypeCopieUtilisateur copie = base.XiCopieUtilisateur()->Lire(ANumeroArticle);
  const TOriginalCopieUtilisateur original = OriginalDeCopieUtilisateur(base, copie);
  if (original.Connu && (original.Nom != copie.Nom || original.Prenom != copie.Prenom)) {
    if (const Ptr<IServiceCopieUtilisateur> service = Service<IServiceCopieUtilisateur>())
      service->ModifierIdentite(ANumeroArticle, original.Nom, original.Prenom);
  } else if (copie.NoOriginal == 0 && copie.Nom.isEmpty()) {
    return SuppressionArticle(ANumeroArticle);
  }
  return {};
}

namespace verifications_personnes {

// The group copy the user copy should name; its test applies only when the
// users base knows the current data server and the copy names a user and a
// group copy.
bool CopieGroupeAttendue(TBaseXiKS& ABase, const TypeCopieUtilisateur& ACopie, uint32_t& AGroupe) {
  // AGroupe receives a group number of the users base, not the number of a group copy: callers
  // have to go through the copy's NoOriginal to compare the two. It is left untouched when the
  // result is false.
  IBaseUtilisateurs* utilisateurs = BaseUtilisateursVerif(ABase);
  if (!utilisateurs || !utilisateurs->ServeurDonneesCourantConnu() || ACopie.NoOriginal == 0 ||
      ACopie.NoCopieGroupe == 0)
    return false;
  AGroupe = ABase.Requetes().AdministreUtilisateur->GetGroupeUtilisateursSurLePlanning(ACopie.NoOriginal);
  return true;
}

}  // namespace verifications_personnes

Ptr<IErreur> TVerificateurCopieUtilisateurNoCopieGroupe::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BasePersonnes(*this);
  const TypeCopieUtilisateur& copie = base.XiCopieUtilisateur()->Lire(ANumeroArticle);
  uint32_t groupe = 0;
  TXiCopieGroupeUtilisateur& groupes = *base.XiCopieGroupeUtilisateur();
  // The two sides use different numberings, so the group copy is first turned into its original.
  // If the user copy names group copy 3, whose NoOriginal is 8, and the expected group is 9, then
  // 8 != 9 gives an error. A group copy that no longer exists counts as 0, and the existence test
  // keeps Lire from being called on it.
  if (CopieGroupeAttendue(base, copie, groupe) &&
      (groupes.ArticleExiste(copie.NoCopieGroupe) ? groupes.Lire(copie.NoCopieGroupe).NoOriginal : 0) != groupe)
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_CopieGroupePasAJour(), ANumeroArticle),
                                    ANumeroArticle);
  return {};
}

Ptr<IErreur> TVerificateurCopieUtilisateurNoCopieGroupe::Corriger(uint32_t ANumeroArticle,
                                                                 IOptionsVerification* AOptions) {
  // Comes before the early return below, so it is called whether or not the copy ends up changed.
  TerminerArticle(AOptions);
  TBaseXiKS& base = BasePersonnes(*this);
  // Taken by value because the field is changed here before being saved; the table's own record is
  // updated only through ModificationArticle.
  TypeCopieUtilisateur copie = base.XiCopieUtilisateur()->Lire(ANumeroArticle);
  uint32_t groupe = 0;
  if (!CopieGroupeAttendue(base, copie, groupe)) return {};
  // The expected group is a users base number, so it is translated back into the number of its
  // local copy before being stored. Storing groupe directly would mix the two numberings. If this
  // gives 0, the copy falls outside CopieGroupeAttendue and is no longer tested.
  copie.NoCopieGroupe = base.XiCopieGroupeUtilisateur()->NumeroCopieParNoOriginal(groupe);
  return ModificationArticle(ANumeroArticle, &copie);
}

// ---------------------------------------------------------------------------
// Student-parent links, print formats

Ptr<IErreur> TVerificateurNiveauDeRelationEleveResponsable::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // Levels 1 and 2 are the only ones accepted: 0 and 3 are both reported. The value is unsigned,
  // so the two comparisons cover the whole range.
  const uint32_t niveau = BasePersonnes(*this).XiRelationEleveResponsable()->Lire(ANumeroArticle).Niveau;
  if (niveau == 0 || niveau > 2)
    return GenerationErreurStandard(VerificationsPersonnes_RS_NiveauIncorrect(), ANumeroArticle);
  return {};
}

Ptr<IErreur> TVerificateurFormatImpressionPerso::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BasePersonnes(*this);
  const TypeFormatImpression& format = base.XiFormatImpression()->Lire(ANumeroArticle);
  TXiFichierExterne& fichiers = *base.XiFichierExterne();
  // A file number of 0 and a number with no record give the same error. This test has to come
  // before the Lire below, which needs an existing record.
  if (format.NumeroFichierExterne == 0 || !fichiers.ArticleExiste(format.NumeroFichierExterne))
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_FichierInexistant(), ANumeroArticle),
                                    ANumeroArticle);
  // The Genre expected of the external file depends on the format: 4 for GFI_Modele, 5 for every
  // other GenreFormat. A GFI_Modele format linked to a file of Genre 5 is thus reported even
  // though the file exists.
  const uint32_t attendu = format.GenreFormat == TypeGenreFormatImpression::GFI_Modele ? 4 : 5;
  if (fichiers.Lire(format.NumeroFichierExterne).Genre != attendu)
    return GenerationErreurStandard(Format(VerificationsPersonnes_RS_FichierMauvaisGenre(), ANumeroArticle),
                                    ANumeroArticle);
  return {};
}

// ---------------------------------------------------------------------------
// Persons of sent letters and SMS

Ptr<IErreur> TVerificationIndividuDeMessage::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  TBaseXiKS& base = BasePersonnes(*this);
  uint32_t numero = 0;
  std::optional<TypeGenreIndividu> genre;
  if (FSMS) {
    const TypeSMSEnvoye& sms = base.XiSMSEnvoye()->Lire(ANumeroArticle);
    numero = FCible ? sms.NumeroCible : sms.NumeroDestinataire;
    genre = FCible ? TXiSMSEnvoye::GenreCible(sms) : TXiSMSEnvoye::GenreDestinataire(sms);
  } else {
    const TypeLettreEnvoyee& lettre = base.XiLettreEnvoyee()->Lire(ANumeroArticle);
    numero = FCible ? lettre.NumeroCible : lettre.NumeroDestinataire;
    genre = FCible ? TXiLettreEnvoyee::GenreCible(lettre) : TXiLettreEnvoyee::GenreDestinataire(lettre);
  }
  // 0 and a kind beyond the known ones are not tested.
  if (numero == 0 || !genre) return {};
  // The same number can exist in several person tables, so the kind decides where to look: number
  // 25 with GI_Parent is searched for among the guardians only. A null table means the kind has no
  // case in TableDIndividuVerif, and nothing is reported.
  TXiClientServeur_* table = TableDIndividuVerif(base, *genre);
  if (table && !table->ArticleExiste(numero))
    return GenerationErreurStandard(
        FCible ? VerificationsPersonnes_RS_CibleIncorrecte() : VerificationsPersonnes_RS_DestinataireIncorrect(),
        ANumeroArticle);
  return {};
}

// ---------------------------------------------------------------------------
// Publication tabs

Ptr<IErreur> TVerificateurPublicationOnglet::Tester(uint32_t ANumeroArticle, IOptionsVerification*) {
  // Emptied before any return, so that a row list left by a previous record can never be applied
  // to this one.
  FABasculer.clear();
  TXiPublicationSurInternet& publication = *BasePersonnes(*this).XiPublicationSurInternet();
  const QString onglet = QStringLiteral("Onglet");
  const TypePublicationSurInternet& n = publication.Lire(ANumeroArticle);
  if (n.Nom != onglet) return {};
  // IdentPere is an identifier, not a record number, so it has to be converted before Lire. A
  // result of 0 means no parent record, and the row is not tested.
  const uint32_t pere = publication.NumeroDepuisIdent(n.IdentPere);
  if (pere == 0) return {};
  const TypePublicationSurInternet& p = publication.Lire(pere);
  // Only tabs directly below a root "Espace" are tested, leaving out those whose Espace has Indice
  // 0 or 7. Sub-tabs are also named "Onglet" but have a tab as parent, so this condition stops
  // them from being tested as tabs.
  if (p.IdentPere != 0 || p.Nom != QLatin1String("Espace") || p.Indice == 0 || p.Indice == 7) return {};
  TCardinalDynArray fils;
  publication.NumerosFils(ANumeroArticle, fils);
  uint32_t premier = 0;
  std::vector<uint32_t> publies;
  bool avecSousOnglets = false;
  for (uint32_t f : fils) {
    const TypePublicationSurInternet& sous = publication.Lire(f);
    if (sous.Nom != onglet) continue;
    // Keeps the sub-tab with the lowest Indice: with indices 3, 1, 2 it ends on the one at 1, and
    // on a tie the first met stays. The avecSousOnglets test has to come first, as premier is
    // still 0 until a sub-tab has been found.
    if (!avecSousOnglets || sous.Indice < publication.Lire(premier).Indice) premier = f;
    avecSousOnglets = true;
    if (bool(sous.Publie)) publies.push_back(f);
  }
  // A tab without sub-tabs has nothing to agree with, so it passes whatever its own state. This
  // also guarantees that premier is a real row below.
  if (!avecSousOnglets) return {};
  if (bool(n.Publie) && publies.empty()) {
    // One published sub-tab is enough to make the tab consistent, so only the first in Indice
    // order is to be switched on.
    FABasculer = {premier};
    return GenerationErreurStandard(VerificationsPersonnes_RS_OngletSansSousOngletPublie(), ANumeroArticle);
  }
  if (!bool(n.Publie) && !publies.empty()) {
    // Here the tab's own state wins: every published sub-tab is to be switched off, and the tab
    // itself is not touched. With three sub-tabs of which two are published, those two are listed.
    FABasculer = publies;
    return GenerationErreurStandard(VerificationsPersonnes_RS_OngletDepublie(), ANumeroArticle);
  }
  return {};
}

// Relies on the FABasculer that Tester filled on this same object for this same record, so it must
// follow that call. Each row is flipped from its current state; calling it twice without a new
// Tester in between would flip the rows back.
Ptr<IErreur> TVerificateurPublicationOnglet::Corriger(uint32_t ANumeroArticle, IOptionsVerification* AOptions) {
  const Ptr<IServicePublicationSurInternet> service = Service<IServicePublicationSurInternet>();
  if (!service) return TVerificationArticleKS::Corriger(ANumeroArticle, AOptions);  // reported only
  TXiPublicationSurInternet& publication = *BasePersonnes(*this).XiPublicationSurInternet();
  for (uint32_t rangee : FABasculer) {
    // The try is inside the loop so that a row refused by the service does not keep the remaining
    // ones from being flipped.
    try {
      service->ModifierPublie(rangee, !bool(publication.Lire(rangee).Publie), true);
    } catch (const Exception&) {
      // ignored: the next test says whether the tab is sound
    }
  }
  if (AOptions) AOptions->SetArret(false);
  return {};
}

// ---------------------------------------------------------------------------
// The checks of each table

void AjouterVerificationsMatiere(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurMatiereBoolean>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurMatiereVide>());
}

void AjouterVerificationsCivilite(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCiviliteVide>());
}

void AjouterVerificationsGenreEtablissement(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurGenreEtablissementVide>());
}

// The number check is added ahead of the name check. Taken in that order, a NoOriginal unknown to
// the users base is first set to 0, after which the name repair may delete the copy if it has no
// name, which it does only for NoOriginal 0.
void AjouterVerificationsCopieGroupeUtilisateur(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCopieGroupeUtilisateurNoOriginal>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCopieGroupeUtilisateurNom>());
}

// Same reasoning as for group copies. The group check comes last and ignores copies whose
// NoOriginal is 0, hence also those whose link the first check has just cut.
void AjouterVerificationsCopieUtilisateur(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCopieUtilisateurNoOriginal>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCopieUtilisateurNom>());
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurCopieUtilisateurNoCopieGroupe>());
}

void AjouterVerificationsRelationEleveResponsable(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurNiveauDeRelationEleveResponsable>());
}

void AjouterVerificationsFormatImpression(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurFormatImpressionPerso>());
}

// The check carries its list of rows from Tester to Corriger, so both have to be called on the one
// instance created here.
void AjouterVerificationsPublicationSurInternet(TVerificateurTableKS& AVerificateur) {
  AVerificateur.AjouterVerificationArticle(std::make_unique<TVerificateurPublicationOnglet>());
}

// Returns the checks instead of adding them to a verifier, and the caller becomes their owner.
// Whichever message type is asked for, the list holds the recipient check followed by the target
// check.
std::vector<std::unique_ptr<TVerificationArticle>> VerificationsIndividusDeMessages(bool ASMS) {
  std::vector<std::unique_ptr<TVerificationArticle>> v;
  if (ASMS) {
    v.push_back(std::make_unique<TVerificateurDestinataireDeSMSEnvoye>());
    v.push_back(std::make_unique<TVerificateurCibleDeSMSEnvoye>());
  } else {
    v.push_back(std::make_unique<TVerificateurDestinataireDeLettreEnvoyee>());
    v.push_back(std::make_unique<TVerificateurCibleDeLettreEnvoyee>());
  }
  return v;
}

KS_CLASSE_DEFINIE(TVerificateurMatiereBoolean)
KS_CLASSE_DEFINIE(TVerificateurMatiereVide)
KS_CLASSE_DEFINIE(TVerificateurCiviliteVide)
KS_CLASSE_DEFINIE(TVerificateurGenreEtablissementVide)
KS_CLASSE_DEFINIE(TVerificateurCopieGroupeUtilisateurNoOriginal)
KS_CLASSE_DEFINIE(TVerificateurCopieGroupeUtilisateurNom)
KS_CLASSE_DEFINIE(TVerificateurCopieUtilisateurNoOriginal)
KS_CLASSE_DEFINIE(TVerificateurCopieUtilisateurNom)
KS_CLASSE_DEFINIE(TVerificateurCopieUtilisateurNoCopieGroupe)
KS_CLASSE_DEFINIE(TVerificateurNiveauDeRelationEleveResponsable)
KS_CLASSE_DEFINIE(TVerificateurFormatImpressionPerso)
KS_CLASSE_DEFINIE(TVerificationIndividuDeMessage)
KS_CLASSE_DEFINIE(TVerificateurDestinataireDeLettreEnvoyee)
KS_CLASSE_DEFINIE(TVerificateurCibleDeLettreEnvoyee)
KS_CLASSE_DEFINIE(TVerificateurDestinataireDeSMSEnvoye)
KS_CLASSE_DEFINIE(TVerificateurCibleDeSMSEnvoye)
KS_CLASSE_DEFINIE(TVerificateurPublicationOnglet)

}  // namespace ks
