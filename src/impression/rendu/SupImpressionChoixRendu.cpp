/*
 * Builds the text shown for a teacher, subject, room, group, class or part of a class from the
 * display switches of a course rendering. Each method reads the row of the number it gets,
 * translates the switches into label parameters, and leaves the wording to the base's label
 * queries, with one common separator. An unreadable row gives an empty string. When the code or
 * long label looked at is empty the name is added, but whether an unasked value counts differs
 * from one method to the next. Nothing is kept between calls.
 */
#include "impression/rendu/SupImpressionChoixRendu.h"

#include "model/base/BaseXiKS.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CLASSE_DEFINIE(TImpChoixRendu)

namespace {

using P = TypeParametreAffichage;
using R = TRenduCoursKS;

// Number 0 means no resource and is answered without reading the table. ARessource is to be used
// only after True.
bool LireRessource(const TBaseXiKS& ABase, uint32_t ANumero, TypeRessource& ARessource) {
  return ANumero != 0 && ABase.XiRessource()->TryLireArticle(ANumero, &ARessource);
}

// The class part of a set: its code, its long label, its name when asked or
// when the stored code and long label are both empty.
void PartieClasse(const R::TypeRenduDiplome& ARendu, const QString& ACode, const QString& ALibelleLong,
                  TypeParametresAffichage& AParametres) {
  if (ARendu.Contient(R::TypeEltRendu::impAffCode)) AParametres.Inclure(P::PAI_CodeDiplome);
  if (ARendu.Contient(R::TypeEltRendu::impAffLibLong)) AParametres.Inclure(P::PAI_LibelleLongDiplome);
  // The values passed in count even when their switches are off: a class with a code and no switch
  // on gets no parameter here, not its name.
  if (ARendu.Contient(R::TypeEltRendu::impAffLibelle) || (ACode.isEmpty() && ALibelleLong.isEmpty()))
    AParametres.Inclure(P::PAI_NomDiplome);
}

}  // namespace

QString TImpChoixRendu::Separateur() { return QStringLiteral(" - "); }

QString TImpChoixRendu::StrEnseignantSelonRendu(const TBaseXiKS& ABase, uint32_t ANumero,
                                                const R::TypeRenduProf& ARendu) {
  TypeRessource professeur;
  if (!LireRessource(ABase, ANumero, professeur)) return QString();
  using E = R::TypeEltRenduProf;
  TypeParametresAffichage parametres;
  if (ARendu.Contient(E::impAffProfCode)) parametres.Inclure(P::PAI_Code);
  if (ARendu.Contient(E::impAffProfCivilite)) parametres.Inclure(P::PAI_Civilite);
  // The stored code decides, shown or not: a teacher without one is named whatever the switches
  // say. Capitals are asked for only together with the name.
  if (ARendu.Contient(E::impAffProfNom) || professeur.Code.isEmpty()) {
    parametres.Inclure(P::PAI_Nom);
    if (ARendu.Contient(E::impAffProfNomMajuscule)) parametres.Inclure(P::PAI_EnMajuscule);
  }
  if (ARendu.Contient(E::impAffProfPrenom)) parametres.Inclure(P::PAI_Prenom);
  if (ARendu.Contient(E::impAffProfInitialePrenom)) parametres.Inclure(P::PAI_InitialeDuPrenom);
  return ABase.RequetesVisu().Professeur->Libelle(ANumero, parametres, Separateur());
}

QString TImpChoixRendu::StrMatiereSelonRendu(const TBaseXiKS& ABase, uint32_t ANumero,
                                             const R::TypeRenduMatiere& ARendu) {
  TypeMatiere matiere;
  if (ANumero == 0 || !ABase.XiMatiere()->TryLireArticle(ANumero, &matiere)) return QString();
  TypeParametresAffichage parametres;
  // Both stay empty unless their switch is on, so the test below looks at what will be shown, not
  // at what is stored. A subject with code MA and only the long label asked, but empty, gets its
  // name too; with no switch on it also gets its name.
  QString code, libelleLong;
  if (ARendu.Contient(R::TypeEltRendu::impAffCode)) {
    parametres.Inclure(P::PAI_Code);
    code = matiere.CodeMatiere;
  }
  if (ARendu.Contient(R::TypeEltRendu::impAffLibLong)) {
    parametres.Inclure(P::PAI_LibelleLong);
    libelleLong = matiere.NomComplet;
  }
  if (ARendu.Contient(R::TypeEltRendu::impAffLibelle) || (code.isEmpty() && libelleLong.isEmpty()))
    parametres.Inclure(P::PAI_Nom);
  return ABase.RequetesVisu().Matiere->Libelle(ANumero, parametres, Separateur());
}

QString TImpChoixRendu::StrSalleSelonRendu(const TBaseXiKS& ABase, uint32_t ANumero,
                                           const R::TypeRenduSalle& ARendu) {
  TypeRessource salle;
  if (!LireRessource(ABase, ANumero, salle)) return QString();
  using E = R::TypeEltRenduSalle;
  TypeParametresAffichage parametres;
  QString code, libelleLong;
  if (ARendu.Contient(E::impAffSalleCode)) {
    parametres.Inclure(P::PAI_Code);
    code = salle.Code;
  }
  if (ARendu.Contient(E::impAffSalleLibLong)) {
    parametres.Inclure(P::PAI_LibelleLong);
    // The long label comes from a query and not from the row read above, so it is fetched only
    // when asked.
    libelleLong = ABase.RequetesVisu().Ressources->GetLibelleLong(ANumero);
  }
  // Same rule as for subjects: a code that is stored but not asked for does not hold back the
  // name.
  if (ARendu.Contient(E::impAffSalleNom) || (code.isEmpty() && libelleLong.isEmpty()))
    parametres.Inclure(P::PAI_Nom);
  return ABase.RequetesVisu().Salle->Libelle(ANumero, parametres, Separateur());
}

QString TImpChoixRendu::StrRegroupementSelonRendu(const TBaseXiKS& ABase, uint32_t ANumero,
                                                  const R::TypeRenduGroupe& ARendu) {
  TypeRessource groupe;
  if (!LireRessource(ABase, ANumero, groupe)) return QString();
  TypeParametresAffichage parametres;
  if (ARendu.Contient(R::TypeEltRendu::impAffCode)) parametres.Inclure(P::PAI_Code);
  // As for teachers, the stored code decides. The long label switch has no effect on a group.
  if (ARendu.Contient(R::TypeEltRendu::impAffLibelle) || groupe.Code.isEmpty()) parametres.Inclure(P::PAI_Nom);
  return ABase.RequetesVisu().Groupe->Libelle(ANumero, parametres, Separateur());
}

QString TImpChoixRendu::StrDiplomeTDOptionSelonRenduEtParams(const TBaseXiKS& ABase, uint32_t ANumero,
                                                             const R& ARendu,
                                                             const TypeParametresAffichage& AParamAffichage,
                                                             bool APourAutrePublic) {
  TypeRessource ressource;
  if (!LireRessource(ABase, ANumero, ressource)) return QString();
  const TypeGenreRessource genre = ABase.XiRessource()->Genre(ANumero);
  // Trimmed, so a long label made of blanks counts as empty in the tests below.
  const QString libelleLong = ABase.RequetesVisu().Ressources->GetLibelleLong(ANumero).trimmed();
  // APourAutrePublic selects the second set of switches, here for the class and below for the TD
  // group or option.
  const R::TypeRenduDiplome& classe = APourAutrePublic ? ARendu.FRenduAutreDiplome : ARendu.FRenduDiplome;
  TypeParametresAffichage parametres;
  if (genre == TypeGenreRessource::Classe) {
    PartieClasse(classe, ressource.Code, libelleLong, parametres);
  } else if (genre == TypeGenreRessource::TD || genre == TypeGenreRessource::Option) {
    const R::TypeRenduTD& partie = genre == TypeGenreRessource::TD
                                       ? (APourAutrePublic ? ARendu.FRenduAutreTD : ARendu.FRenduTD)
                                       : (APourAutrePublic ? ARendu.FRenduAutreOption : ARendu.FRenduOption);
    // A part mentions its class only when the caller's parameters ask for it; for a class itself
    // those parameters are not looked at.
    if (AParamAffichage.Contient(P::PAI_Diplome)) {
      TypeRessource classeDeLaPartie;
      const uint32_t numeroClasse = ABase.XiRelationRessourcePartition()->NumeroClasseDeRessource(ANumero);
      // A class that cannot be read, number 0 included, counts as one without a code. As the long
      // label is passed on empty, the missing code alone is enough to bring the class name.
      const QString codeClasse = LireRessource(ABase, numeroClasse, classeDeLaPartie) ? classeDeLaPartie.Code : QString();
      PartieClasse(classe, codeClasse, QString(), parametres);
      parametres.Inclure(P::PAI_Diplome);
    }
    if (AParamAffichage.Contient(P::PAI_Partition)) parametres.Inclure(P::PAI_Partition);
    if (partie.Contient(R::TypeEltRendu::impAffCode)) parametres.Inclure(P::PAI_CodeTDOpt);
    if (partie.Contient(R::TypeEltRendu::impAffLibLong)) parametres.Inclure(P::PAI_LibelleLongTDOpt);
    // The part's own stored code and long label are tested here, separately from those of its
    // class: the class may show its code while the part falls back on its name.
    if (partie.Contient(R::TypeEltRendu::impAffLibelle) || (ressource.Code.isEmpty() && libelleLong.isEmpty()))
      parametres.Inclure(P::PAI_NomTDOpt);
  } else {
    // Resources of other kinds, a teacher or a room for instance, have no label here.
    return QString();
  }
  // Added for classes and parts alike, after the switches; the same class query then words all
  // three kinds.
  parametres.Inclure(P::PAI_SansChevrons);
  return ABase.RequetesVisu().Classe->Libelle(ANumero, parametres, Separateur());
}

}  // namespace ks
