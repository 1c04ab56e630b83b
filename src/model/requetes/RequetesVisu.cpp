/*
 * Builds the texts and colours that stand for subjects, groups, classes, rooms, families, sites
 * and typologies, and sorts lists of them. The subject, group, class and room labels join the
 * fields picked by the display options, in a fixed order, and fall back on the plain name. Sorting
 * goes either through a table index or through one sort record per resource, filled first and then
 * handed to a comparer. TRequetesVisuRessources combines the class and group queries, and the room
 * query sorts with the records it fills. A row that is not found gives an empty text or a default,
 * not an error.
 */
#include "model/requetes/RequetesVisu.h"

#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "model/parametres/ParametresKS_Site.h"
#include "model/requetes/ParcoursCle.h"
#include "model/requetes/RequetesRessources.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Partition.h"
#include "model/tables/TableKS_RelationRessourcePartition.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Ressource.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TypologieCours.h"

namespace ks {

namespace {

using PAI = TypeParametreAffichage;
using GenreRV = TypeGenreRessource;

// The partition names that sort after every named one: a TD of a nameless
// partition (the class's queries), an option (the resources' queries).
const QString& PartitionSansNomPourTri() {
  // Built once and returned by reference, so that the sort records share one text.
  static const QString z = QString(43, u'z');
  return z;
}
const QString& PartitionOptionPourTri() {
  static const QString z = QString(30, u'z');
  return z;
}

// APartie appended to ATexte, after ASeparateur when ATexte is not empty;
// nothing for an empty part.
void JoindrePartieVisu(QString& ATexte, const QString& APartie, const QString& ASeparateur) {
  // An empty part brings no separator either: an empty code followed by the name "Maths" gives
  // "Maths", not " - Maths".
  if (APartie.isEmpty()) return;
  if (!ATexte.isEmpty()) ATexte += ASeparateur;
  ATexte += APartie;
}

// The shared rule: an empty text is the element's name unless PAI_SansValeurParDefaut.
QString TexteOuNomVisu(const QString& ATexte, const TypeParametresAffichage& AOptions, const QString& ANom) {
  // Both conditions must hold for the name to be used. With PAI_SansValeurParDefaut an empty text
  // stays empty.
  return ATexte.isEmpty() && !AOptions.Contient(PAI::PAI_SansValeurParDefaut) ? ANom : ATexte;
}

// The name of the partition, "Options" for a nameless one.
QString NomPartitionVisu(const TypePartition* APartition) {
  // A missing partition is named like a nameless one.
  return APartition && !APartition->Nom.isEmpty() ? APartition->Nom : TXiPartition::NomOptions();
}

}  // namespace

int32_t ParametresAffichageEnEntier(const TypeParametresAffichage& AOptions) {
  const uint8_t* o = AOptions.Octets();
  // The first byte goes to the low bits whatever the machine's byte order: bytes 1, 2, 0, 0 give
  // 513. The bytes are widened to unsigned first so that the shift by 24 cannot run into a sign
  // bit; the result is negative when the top bit is set. REQUIRES: four readable bytes.
  return int32_t(uint32_t(o[0]) | uint32_t(o[1]) << 8 | uint32_t(o[2]) << 16 | uint32_t(o[3]) << 24);
}

TypeParametresAffichage EntierEnParametresAffichage(int32_t AValeur) {
  TypeParametresAffichage options;
  // Bit b stands for the option of rank b, so 5 gives the options of ranks 0 and 2. Bits above
  // PAI_Telephone are dropped, so such a value does not come back whole from a round trip.
  for (int32_t b = 0; b <= int32_t(PAI::PAI_Telephone); ++b)
    if (uint32_t(AValeur) >> b & 1u) options.Inclure(PAI(b));
  return options;
}

TCardinalDynArray TrierRessourcesParCle(TXiRessource& ARessources, std::span<const uint32_t> ANumeros,
                                        const TypeParamsChampTri& ATri) {
  // CT_Code is the only field looked at: any other choice, or none, gives the name index. The
  // numbers are copied, so the caller's list keeps its order.
  TIndexComparaison<TypeRessource>* index = ATri.Contient(TypeParamChampTri::CT_Code)
                                                ? ARessources.IndexGenreCodeNom()
                                                : ARessources.IndexGenreNomCode();
  return index->TrierNumeros(TCardinalDynArray(ANumeros.begin(), ANumeros.end()), false);
}

// --- subjects ---------------------------------------------------------------

QString TRequetesVisuMatiere::LibelleEtCouleur(uint32_t AMatiere, const TypeParametresAffichage& AOptions,
                                               const QString& ASeparateur, TColor& ACouleur) const {
  const TypeMatiere* matiere = RangeeOuNil(FMatieres, AMatiere);
  if (!matiere) {
    // The colour is set on this path too, so a caller can use it without testing whether the
    // subject exists.
    ACouleur = 16777215;  // white
    return QString();
  }
  ACouleur = matiere->CouleurMatiere;
  QString texte;
  // The order is code, name, long name, whatever was asked. A subject asked by code that has none
  // ends up as its Libelle through the fallback below.
  if (AOptions.Contient(PAI::PAI_Code)) JoindrePartieVisu(texte, matiere->CodeMatiere, ASeparateur);
  if (AOptions.Contient(PAI::PAI_Nom)) JoindrePartieVisu(texte, matiere->Libelle, ASeparateur);
  if (AOptions.Contient(PAI::PAI_LibelleLong)) JoindrePartieVisu(texte, matiere->NomComplet, ASeparateur);
  return TexteOuNomVisu(texte, AOptions, matiere->Libelle);
}

QString TRequetesVisuMatiere::Libelle(uint32_t AMatiere, const TypeParametresAffichage& AOptions,
                                      const QString& ASeparateur) const {
  TColor couleur = 0;
  return LibelleEtCouleur(AMatiere, AOptions, ASeparateur, couleur);
}

// --- groups -----------------------------------------------------------------

QString TRequetesVisuGroupe::Libelle(uint32_t AGroupe, const TypeParametresAffichage& AOptions,
                                     const QString& ASeparateur) const {
  const TypeRessource* groupe = RangeeOuNil(FRessources, AGroupe);
  if (!groupe) return QString();
  QString texte;
  if (AOptions.Contient(PAI::PAI_Code)) JoindrePartieVisu(texte, groupe->Code, ASeparateur);
  if (AOptions.Contient(PAI::PAI_Nom)) JoindrePartieVisu(texte, groupe->Nom, ASeparateur);
  // Only a text built from the options gets brackets; the name used as a fallback has none. Code
  // "G1" and name "Group 1" joined by " - " give "[G1 - Group 1]", and no option at all gives
  // "Group 1".
  if (!texte.isEmpty() && !AOptions.Contient(PAI::PAI_SansChevrons)) texte = u'[' + texte + u']';
  return TexteOuNomVisu(texte, AOptions, groupe->Nom);
}

TCardinalDynArray TRequetesVisuGroupe::TrierGroupes(std::span<const uint32_t> AGroupes,
                                                    const TypeParamsChampTri& ATri) const {
  return TrierRessourcesParCle(FRessources, AGroupes, ATri);
}

// --- classes, TD and option groups -------------------------------------------

QString TRequetesVisuClasse::LibelleEtCouleurs(uint32_t ARessource, const TypeParametresAffichage& AOptions,
                                               const QString& ASeparateur, TColor& ACouleurTD,
                                               TColor& ACouleurClasse) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  // The colours are written only where they are known: nothing here, and only ACouleurClasse for a
  // class. A caller must give both a value beforehand.
  if (!ressource) return QString();
  QString texte;
  if (ressource->Genre == GenreRV::TD || ressource->Genre == GenreRV::Option) {
    const TypePartition* partition =
        RangeeOuNil(FPartitions, FRelationsPartition.NumeroPartitionDeRessource(ARessource));
    const uint32_t classe = partition ? partition->NumeroClasse : 0;
    // Calls back through Libelle with the same options; the class takes the other branch, which
    // reads the PAI_...Diplome options and goes no deeper. A class that is not found leaves "<> ".
    if (AOptions.Contient(PAI::PAI_Diplome)) texte = u'<' + Libelle(classe, AOptions, ASeparateur) + QStringLiteral("> ");
    if (AOptions.Contient(PAI::PAI_Partition)) texte += u'<' + NomPartitionVisu(partition) + QStringLiteral("> ");
    // The "<>" marker replaces the class and partition prefixes, so it appears only when neither
    // was written. TD "A" gives "<>A", or "<LV1> A" with PAI_Partition and a partition "LV1".
    const bool marqueur = !AOptions.Contient(PAI::PAI_SansChevrons) && texte.isEmpty();
    const QString ouverture = marqueur ? QStringLiteral("<>") : QString();
    QString partie;
    const auto ajouter = [&](PAI AOption, const QString& AChamp) {
      if (!AOptions.Contient(AOption) || AChamp.isEmpty()) return;
      // The marker goes before the first field only; the later ones follow a separator.
      partie = partie.isEmpty() ? ouverture + AChamp : partie + ASeparateur + AChamp;
    };
    ajouter(PAI::PAI_CodeTDOpt, ressource->Code);
    ajouter(PAI::PAI_NomTDOpt, ressource->Nom);
    ajouter(PAI::PAI_LibelleLongTDOpt, ressource->LibelleLong);
    // With no field asked or filled, the name is used here, marker included, without looking at
    // PAI_SansValeurParDefaut.
    texte += partie.isEmpty() ? ouverture + ressource->Nom : partie;
    ACouleurTD = ressource->Couleur;
    const TypeRessource* rangeeClasse = RangeeOuNil(FRessources, classe);
    ACouleurClasse = rangeeClasse ? rangeeClasse->Couleur : 0;
  } else if (ressource->Genre == GenreRV::Classe) {
    if (AOptions.Contient(PAI::PAI_CodeDiplome) && !ressource->Code.isEmpty()) texte = ressource->Code;
    // Code and name are joined by a fixed " - ", while the long label below takes ASeparateur:
    // with "/" the result is "6A - Sixth A/Long label".
    if (AOptions.Contient(PAI::PAI_NomDiplome))
      texte = texte.isEmpty() ? ressource->Nom : texte + QStringLiteral(" - ") + ressource->Nom;
    if (AOptions.Contient(PAI::PAI_LibelleLongDiplome) && !ressource->LibelleLong.isEmpty())
      texte = texte.isEmpty() ? ressource->LibelleLong : texte + ASeparateur + ressource->LibelleLong;
    ACouleurClasse = ressource->Couleur;
  }
  return TexteOuNomVisu(texte, AOptions, ressource->Nom);
}

QString TRequetesVisuClasse::Libelle(uint32_t ARessource, const TypeParametresAffichage& AOptions,
                                     const QString& ASeparateur) const {
  // Both start at 0 because the call may leave them unwritten; they are then dropped.
  TColor couleurTD = 0, couleurClasse = 0;
  return LibelleEtCouleurs(ARessource, AOptions, ASeparateur, couleurTD, couleurClasse);
}

QString TRequetesVisuClasse::NomPartitionPourTri(uint32_t ARessource) const {
  const TypePartition* partition =
      RangeeOuNil(FPartitions, FRelationsPartition.NumeroPartitionDeRessource(ARessource));
  // A resource with no partition gives an empty key, which keeps it apart from one in a nameless
  // partition.
  if (!partition) return QString();
  return partition->Nom.isEmpty() ? PartitionSansNomPourTri() : partition->Nom;
}

void TRequetesVisuClasse::RemplirArticlePourTri(uint32_t ARessource, TypeArticlePourTri& AArticle) const {
  // Emptied first, so that a record used again keeps nothing of the previous resource, even when
  // this one is not found.
  ViderArticlePourTri(AArticle);
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource) return;
  AArticle.Genre = TypeCategorieRessource::CR_Diplomes;
  AArticle.Numero = ARessource;
  // Points to the row that fills the shared fields at the end: the resource itself for a class,
  // the class it is attached to otherwise.
  const TypeRessource* classe = ressource;
  if (ressource->Genre == GenreRV::Classe) {
    AArticle.NumeroPromotion = ARessource;
  } else {
    // Every kind other than a class comes through here, so the caller must pass only classes, TD
    // and options.
    AArticle.Partition = NomPartitionPourTri(ARessource);
    AArticle.CouleurTDOption = ressource->Couleur;
    AArticle.CodeTDOption = ressource->Code;
    AArticle.NomTDOption = ressource->Nom;
    AArticle.LibelleLongTDOption = ressource->LibelleLong;
    const uint32_t numeroClasse = FRequetesRessources.GetRessourceDeRattachement(ARessource);
    classe = RangeeOuNil(FRessources, numeroClasse);
    // Without a class the record keeps its TD fields, and the class fields and NumeroPromotion
    // stay emptied.
    if (!classe) return;
    AArticle.NumeroPromotion = numeroClasse;
  }
  AArticle.Nom = classe->Nom;
  AArticle.Code = classe->Code;
  AArticle.Couleur = classe->Couleur;
  AArticle.LibelleLong = classe->LibelleLong;
}

TCardinalDynArray TRequetesVisuClasse::TrierClasses(std::span<const uint32_t> ARessources,
                                                    const TypeParamsChampTri& ATri) const {
  using CT = TypeParamChampTri;
  CT champClasse = CT::CT_Nom, champTD = CT::CT_NomTDOpt;
  // Two keys come out of the set, one for the class and one for the TD. When several fields of one
  // family are present the last in enum order wins; when none is, the default above stays.
  for (int32_t v = 0; v <= int32_t(CT::CT_Identifiant); ++v) {
    const CT champ = CT(v);
    if (!ATri.Contient(champ)) continue;
    if (champ >= CT::CT_CouleurTDOpt && champ <= CT::CT_LibelleLongTDOpt)
      champTD = champ;
    else
      champClasse = champ;
  }
  std::vector<TypeArticlePourTri> articles(ARessources.size());
  // Each record is filled once before the sort, so the comparer works on ready values instead of
  // looking rows up at each comparison.
  for (size_t i = 0; i < ARessources.size(); ++i) RemplirArticlePourTri(ARessources[i], articles[i]);
  return TrierArticlesPourTri(articles, TComparerGroupePromoTDOpt(CT::CT_Nom, champClasse, champTD));
}

// --- resources ----------------------------------------------------------------

QString TRequetesVisuRessources::GetNom(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  return ressource ? ressource->Nom : QString();
}

QString TRequetesVisuRessources::GetLibelleLong(uint32_t ARessource) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  return ressource ? ressource->LibelleLong : QString();
}

void TRequetesVisuRessources::RemplirArticlePourTri(uint32_t ARessource, TypeArticlePourTri& AArticle) const {
  ViderArticlePourTri(AArticle);
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  if (!ressource) return;
  // Set for every kind found, since the cases below fill only the other fields.
  AArticle.Numero = ARessource;
  const auto nomSite = [&](const TypeRessource& ASalle) {
    const TypeSite* site = RangeeOuNil(FSites, ASalle.NumeroSite);
    return site ? site->Nom : QString();
  };
  switch (ressource->Genre) {
    case GenreRV::Salle: {
      AArticle.Genre = TypeCategorieRessource::CR_Salles;
      const uint32_t numeroGroupe = FRequetesSalles.GetGroupeDeSalles(ARessource);
      // A room given as its own group is treated as having none; otherwise its data would be
      // filled in twice.
      const TypeRessource* groupe = numeroGroupe != ARessource ? RangeeOuNil(FRessources, numeroGroupe) : nullptr;
      const TypeRessource& affiche = groupe ? *groupe : *ressource;
      // A room of a group sorts under the group: room "101" of group "Labs" gets Nom "Labs" and
      // NomSalleDuGroupe "101". A room alone leaves the ...DuGroupe fields emptied.
      if (groupe) {
        AArticle.NomSalleDuGroupe = ressource->Nom;
        AArticle.CodeSalleDuGroupe = ressource->Code;
        AArticle.LibelleLongSalleDuGroupe = ressource->LibelleLong;
        AArticle.SiteSalleDuGroupe = nomSite(*ressource);
      }
      AArticle.Nom = affiche.Nom;
      AArticle.Code = affiche.Code;
      AArticle.LibelleLong = affiche.LibelleLong;
      AArticle.Site = nomSite(affiche);
      return;
    }
    case GenreRV::Professeur:
    case GenreRV::Groupe:
    case GenreRV::Classe:
      AArticle.Nom = ressource->Nom;
      AArticle.Code = ressource->Code;
      AArticle.Prenom = ressource->Prenom;
      // A teacher stops here, with no colour or long label in the record; groups and classes go
      // on.
      if (ressource->Genre == GenreRV::Professeur) {
        AArticle.Genre = TypeCategorieRessource::CR_Enseignants;
        return;
      }
      AArticle.Couleur = ressource->Couleur;
      AArticle.LibelleLong = ressource->LibelleLong;
      if (ressource->Genre == GenreRV::Groupe) {
        AArticle.Genre = TypeCategorieRessource::CR_Regroupements;
      } else {
        AArticle.Genre = TypeCategorieRessource::CR_Diplomes;
        AArticle.NumeroPromotion = ARessource;
      }
      return;
    case GenreRV::TD:
    case GenreRV::Option: {
      AArticle.Genre = TypeCategorieRessource::CR_Diplomes;
      AArticle.CouleurTDOption = ressource->Couleur;
      AArticle.CodeTDOption = ressource->Code;
      AArticle.NomTDOption = ressource->Nom;
      AArticle.LibelleLongTDOption = ressource->LibelleLong;
      // Options share one key whatever their partition. A TD takes its partition's name as it is,
      // even empty, unlike NomPartitionPourTri, which replaces an empty name.
      if (ressource->Genre == GenreRV::Option) {
        AArticle.Partition = PartitionOptionPourTri();
      } else if (const TypePartition* partition =
                     RangeeOuNil(FPartitions, FRelationsPartition.NumeroPartitionDeRessource(ARessource))) {
        AArticle.Partition = partition->Nom;
      }
      const uint32_t numeroClasse = FRequetesRessources.GetRessourceDeRattachement(ARessource);
      if (const TypeRessource* classe = RangeeOuNil(FRessources, numeroClasse)) {
        AArticle.Nom = classe->Nom;
        AArticle.Code = classe->Code;
        AArticle.Couleur = classe->Couleur;
        AArticle.LibelleLong = classe->LibelleLong;
        AArticle.NumeroPromotion = numeroClasse;
      }
      return;
    }
  }
}

TCardinalDynArray TRequetesVisuRessources::TrierPublics(std::span<const uint32_t> ARessources,
                                                        const TypeParamsChampTri& AClasses,
                                                        const TypeParamsChampTri& AGroupes) const {
  // Groups and classes are sorted apart, each with its own fields, and the groups come first.
  // Missing resources and other kinds are dropped, so the result can be shorter than the input:
  // class 5, group 9, room 2 give 9, 5.
  TCardinalDynArray groupes, classes;
  for (uint32_t numero : ARessources) {
    const TypeRessource* ressource = RangeeOuNil(FRessources, numero);
    if (!ressource) continue;
    if (ressource->Genre == GenreRV::Groupe)
      groupes.push_back(numero);
    else if (ressource->Genre == GenreRV::Classe || ressource->Genre == GenreRV::TD ||
             ressource->Genre == GenreRV::Option)
      classes.push_back(numero);
  }
  TCardinalDynArray resultat = FVisuGroupe.TrierGroupes(groupes, AGroupes);
  const TCardinalDynArray triees = FVisuClasse.TrierClasses(classes, AClasses);
  resultat.insert(resultat.end(), triees.begin(), triees.end());
  return resultat;
}

TypeNomEtCouleurPromo TRequetesVisuRessources::NomEtCouleurPromo(uint32_t ARessource,
                                                                 const TypeParametresAffichage& AOptions,
                                                                 const TypeParametresAffichage& AOptionsGroupe) const {
  TypeNomEtCouleurPromo resultat;
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  // A missing resource is reported as Salle, with empty texts, just as a real room is, since the
  // switch has no case for rooms. The caller cannot tell the two apart from this result.
  resultat.GenreRessource = ressource ? ressource->Genre : GenreRV::Salle;
  if (!ressource) return resultat;
  const QString separateur = QStringLiteral(" - ");
  switch (ressource->Genre) {
    case GenreRV::Groupe: {
      TypeParametresAffichage options = AOptionsGroupe;
      // Takes the square brackets off the group's text, whatever AOptionsGroupe says.
      options.Inclure(PAI::PAI_SansChevrons);
      resultat.NomClasseOuGroupe = FVisuGroupe.Libelle(ARessource, options, separateur);
      resultat.CouleurPromo = FRequetesRessources.GetCouleurRessource(ARessource);
      break;
    }
    case GenreRV::Classe:
      resultat.NomClasseOuGroupe = FVisuClasse.Libelle(ARessource, AOptions, separateur);
      resultat.CouleurPromo = ressource->Couleur;
      break;
    case GenreRV::TD:
    case GenreRV::Option: {
      TypeParametresAffichage options = AOptions;
      // The class text goes into its own field, so PAI_Diplome is taken out of the copy; left in,
      // the TD text would repeat the class. PAI_SansChevrons then stops the "<>" marker that an
      // empty prefix would bring.
      if (AOptions.Contient(PAI::PAI_Diplome)) {
        const uint32_t classe = FRequetesRessources.GetRessourceDeRattachement(ARessource);
        resultat.NomClasseOuGroupe = FVisuClasse.Libelle(classe, AOptions, separateur);
        resultat.CouleurPromo = FRequetesRessources.GetCouleurRessource(classe);
        options.Exclure(PAI::PAI_Diplome);
        options.Inclure(PAI::PAI_SansChevrons);
      }
      if (AOptions.Contient(PAI::PAI_Partition)) {
        const TypePartition* partition =
            RangeeOuNil(FPartitions, FRelationsPartition.NumeroPartitionDeRessource(ARessource));
        // For TD "A" of class "6A" and partition "LV1", with both options, the three texts are
        // "6A", "<LV1> " and "A". The trailing blank lets them be put side by side.
        resultat.NomPartition = u'<' + NomPartitionVisu(partition) + QStringLiteral("> ");
        options.Exclure(PAI::PAI_Partition);
      }
      // Received and dropped: CouleurPromo is filled above, and only when PAI_Diplome is asked.
      TColor couleurClasse = 0;
      resultat.NomTDOption =
          FVisuClasse.LibelleEtCouleurs(ARessource, options, separateur, resultat.CouleurTD, couleurClasse);
      break;
    }
    default:
      break;
  }
  return resultat;
}

bool TRequetesVisuRessources::EstExtraite(uint32_t ARessource, bool APourClasse,
                                          std::span<const uint32_t> ARessources) const {
  const TypeRessource* ressource = RangeeOuNil(FRessources, ARessource);
  // A TD or an option never counts as extracted, nor does a missing resource.
  if (!ressource || ressource->Genre == GenreRV::TD || ressource->Genre == GenreRV::Option) return false;
  // For a class with APourClasse the answer depends only on ARessources holding one of its
  // partition numbers; the components are not looked at. In the other cases ARessources is not
  // read.
  if (ressource->Genre == GenreRV::Classe && APourClasse) {
    for (uint32_t partition : FPartitions.IdentsParClasse(ARessource))
      if (std::find(ARessources.begin(), ARessources.end(), partition) != ARessources.end()) return true;
    return false;
  }
  // One component whose relation is marked EstExtrait is enough. A resource without components
  // gives false.
  for (uint32_t composante : FRequetesRessources.ListeComposantesDeRessource(ARessource)) {
    const TypeRelationRessources* relation =
        RangeeOuNil(FRelations, FRelations.IdentParNumerosRessources(ARessource, composante));
    if (relation && relation->EstExtrait) return true;
  }
  return false;
}

QString TRequetesVisuRessources::InitialePrenom(const QString& APrenom) {
  QString prenom = Trim(APrenom);
  // Leading hyphens are skipped, since each would add an empty part to the split: "-Jean" gives
  // "J." and not "-J.".
  qsizetype debut = 0;
  while (debut < prenom.size() && prenom[debut] == u'-') ++debut;
  prenom = prenom.mid(debut);
  const qsizetype blanc = prenom.indexOf(u' ');
  // Only the first word counts: "Jean-Pierre Marie" gives "J.-P.". The blank is looked for after
  // the trim, so it cannot be the first character of the typed text.
  if (blanc >= 0) prenom.truncate(blanc);
  if (prenom.isEmpty()) return QString();
  QStringList initiales;
  for (const QString& partie : prenom.split(u'-')) {
    // An empty part is kept so that the hyphens come back as typed: "Jean--Luc" gives "J.--L.".
    if (partie.isEmpty()) {
      initiales.append(QString());
      continue;
    }
    // A character outside the basic plane takes two units in a QString; taking one would leave
    // half a character.
    const qsizetype longueur = partie.size() > 1 && partie[0].isHighSurrogate() ? 2 : 1;
    initiales.append(MajusculesUtilisateur(partie.left(longueur)) + u'.');
  }
  return initiales.join(u'-');
}

// --- rooms ------------------------------------------------------------------

QString TRequetesVisuSalle::Libelle(uint32_t ASalle, const TypeParametresAffichage& AOptions,
                                    const QString& ASeparateur) const {
  const TypeRessource* salle = RangeeOuNil(FRessources, ASalle);
  if (!salle) return QString();
  const TypeRessource* groupe = nullptr;
  if (AOptions.Contient(PAI::PAI_GroupeSalle)) {
    const uint32_t numeroGroupe = FRequetesSalles.GetGroupeDeSalles(ASalle);
    // A room that is its own group is shown without the group prefix.
    if (numeroGroupe != ASalle) groupe = RangeeOuNil(FRessources, numeroGroupe);
  }
  QString texte;
  // The group's code comes before the room's in angle brackets: "G" and "101" give "<G>101".
  if (AOptions.Contient(PAI::PAI_Code))
    texte = groupe ? u'<' + groupe->Code + u'>' + salle->Code : salle->Code;
  // With a group, code and name are joined by a fixed " - " and not by ASeparateur, as in "<G>101
  // - <Labs>Room 101". Without one, the usual joining rule applies.
  if (AOptions.Contient(PAI::PAI_Nom)) {
    if (groupe)
      texte += (texte.isEmpty() ? QStringLiteral("<") : QStringLiteral(" - <")) + groupe->Nom + u'>' + salle->Nom;
    else
      JoindrePartieVisu(texte, salle->Nom, ASeparateur);
  }
  if (AOptions.Contient(PAI::PAI_LibelleLong)) JoindrePartieVisu(texte, salle->LibelleLong, ASeparateur);
  // The site is added only when it is asked for and site management is on. FParametresSite may be
  // null, so it is tested before it is used.
  if (AOptions.Contient(PAI::PAI_Site) && FParametresSite && FParametresSite->GestionSitesActive())
    if (const TypeSite* site = RangeeOuNil(FSites, salle->NumeroSite)) JoindrePartieVisu(texte, site->Nom, ASeparateur);
  return TexteOuNomVisu(texte, AOptions, salle->Nom);
}

TCardinalDynArray TRequetesVisuSalle::TrierSalles(std::span<const uint32_t> ASalles, TypeParamChampTri AChamp) const {
  std::vector<TypeArticlePourTri> articles(ASalles.size());
  // The records come from the resources' query, so rooms of a group are sorted by the group's
  // fields.
  for (size_t i = 0; i < ASalles.size(); ++i) FVisuRessources.RemplirArticlePourTri(ASalles[i], articles[i]);
  return TrierArticlesPourTri(articles, TComparerArticlePourTri(AChamp));
}

// --- families, sites, typologies ------------------------------------------------

QString TRequetesVisuFamille::LibelleFamille(uint32_t AFamille) const {
  const TypeFamille* famille = RangeeOuNil(FFamilles, AFamille);
  return famille ? famille->Nom : QString();
}

QString TRequetesVisuFamille::LibelleSousFamille(uint32_t ASousFamille) const {
  const TypeSousFamille* sousFamille = RangeeOuNil(FSousFamilles, ASousFamille);
  return sousFamille ? sousFamille->Nom : QString();
}

QString TRequetesVisuSites::LibelleSites(std::span<const uint32_t> ASites) const {
  // The order comes from the site table's name index, not from the order of ASites.
  const TCardinalDynArray ordre =
      FSites.IndexNom()->TrierNumeros(TCardinalDynArray(ASites.begin(), ASites.end()), false);
  QString texte;
  for (uint32_t numero : ordre) {
    const TypeSite* site = RangeeOuNil(FSites, numero);
    // A site that is not found is skipped before the separator is added, so it leaves no ", , " in
    // the text.
    if (!site) continue;
    if (!texte.isEmpty()) texte += QStringLiteral(", ");
    texte += site->Nom;
  }
  return texte;
}

QString TRequetesVisuTypologieCours::Libelle(uint32_t ATypologie, bool AVideSiAucune) const {
  const TypeTypologieCours* typologie = RangeeOuNil(FTypologies, ATypologie);
  if (!typologie) return QString();
  // A typology that exists but is not filled in shows the "none" name, or nothing with
  // AVideSiAucune. A missing one gives an empty text in both cases.
  if (FTypologies.EstRenseignee(ATypologie)) return typologie->Nom;
  return AVideSiAucune ? QString() : TXiTypologieCours::NomAucun();
}

TColor TRequetesVisuTypologieCours::GetCouleur(uint32_t ATypologie) const {
  const TypeTypologieCours* typologie = RangeeOuNil(FTypologies, ATypologie);
  // A missing typology still gets a colour, the table's default, so the caller needs no test.
  return typologie ? typologie->Couleur : TXiTypologieCours::CouleurParDefaut();
}

KS_CLASSE_DEFINIE(TRequetesVisuMatiere)
KS_CLASSE_DEFINIE(TRequetesVisuGroupe)
KS_CLASSE_DEFINIE(TRequetesVisuClasse)
KS_CLASSE_DEFINIE(TRequetesVisuRessources)
KS_CLASSE_DEFINIE(TRequetesVisuSalle)
KS_CLASSE_DEFINIE(TRequetesVisuFamille)
KS_CLASSE_DEFINIE(TRequetesVisuSites)
KS_CLASSE_DEFINIE(TRequetesVisuTypologieCours)

}  // namespace ks
