/*
 * Gives a course rendering its defaults, moves it to and from a property tree, converts resource
 * kinds and builds identifying texts. LireProps and EcrireProps of the rendering both go through
 * Lier for the elements, then leave the order to TOrdresNodeTreeControlKS, which keeps it under
 * its own node. Reading replaces only what the tree holds, so the constructor's values remain for
 * the rest. The identifying texts come from the base's display queries, with the article read as
 * well where its birth date or its kind is needed.
 */
#include "impression/rendu/SupImpressionUtilCommun.h"

#include <vector>

#include "core/text/ReglagesRegionaux.h"
#include "core/text/RoutinesTexte.h"
#include "model/base/BaseXiKS.h"
#include "model/conteneurs/RessourcesEx.h"
#include "model/requetes/RequetesVisu.h"
#include "model/requetes/RequetesVisuIndividu.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

KS_CLASSE_DEFINIE(TOrdresNodeTreeControlKS)
KS_CLASSE_DEFINIE(TRenduCoursKS)
KS_CLASSE_DEFINIE(TConvertGenreImp)
KS_CLASSE_DEFINIE(TCleUnique)

// ---------------------------------------------------------------------------
// TOrdresNodeTreeControlKS

namespace {
// Shared by reading and writing so that both use the same key: "OrdreContenu" and 3 give
// "OrdreContenu.Elt_3".
QString CleElement(const QString& ANomProp, int32_t APosition) {
  return ANomProp + QStringLiteral(".Elt_") + QString::number(APosition);
}
}  // namespace

// Fills a separate list and copies it only once each position has passed, so a refused order
// leaves the current one whole. With three elements, a stored 2, 0, 0 passes the first two
// positions, then is dropped at the third because 0 was already seen.
void TOrdresNodeTreeControlKS::LireProps(const TProprietes& AProprietes, const QString& ANomProp) {
  if (!AProprietes.ProprieteExiste(ANomProp)) return;
  const auto* noeud = static_cast<TProprietes*>(AProprietes.GetAvecException(ANomProp));
  // Without the count test, a longer stored order could have its first Count() entries taken as if
  // they were the whole.
  if (!noeud || noeud->NbProprietes() != Count()) return;
  TOrdresNodeTreeControl lu(Count());
  std::vector<bool> vus(size_t(Count()), false);
  for (int32_t i = 0; i < Count(); ++i) {
    const QString cle = CleElement(ANomProp, i);
    if (!AProprietes.ProprieteExiste(cle)) return;
    const auto element = int32_t(AProprietes.GetAvecException(cle));
    // An element twice, or one outside the list, would hide another.
    if (element < 0 || element >= Count() || vus[size_t(element)]) return;
    // Count() positions holding different elements, all in range, leave none missing, so nothing
    // remains to be checked after the loop.
    vus[size_t(element)] = true;
    lu.SetElement(i, element);
  }
  Copie(lu);
}

void TOrdresNodeTreeControlKS::EcrireProps(TProprietes& AProprietes, const QString& ANomProp) const {
  if (Count() <= 0) return;
  AProprietes.Ajouter(ANomProp, std::make_unique<TProprietes>());
  for (int32_t i = 0; i < Count(); ++i) AProprietes.Ajouter(CleElement(ANomProp, i), GetElement(i));
}

// ---------------------------------------------------------------------------
// TRenduCoursKS

TRenduCoursKS::TRenduCoursKS() {
  // Each pair is the Actif flag and the style. The site and the date start switched off but have a
  // style ready for when they are shown. Lier does not touch styles, so these outlast a reading.
  FMatiere = {true, {TFontStyle::fsBold}};
  FSalle = {true, {TFontStyle::fsItalic}};
  FSite = {false, {TFontStyle::fsItalic}};
  FEnseignant.Actif = true;
  FDiplome.Actif = true;
  FDateSeance = {false, {TFontStyle::fsUnderline}};
  for (TypeRenduMatiere* rendu : {&FRenduMatiere, &FRenduDiplome, &FRenduTD, &FRenduOption, &FRenduGroupe,
                                  &FRenduAutreDiplome, &FRenduAutreTD, &FRenduAutreOption, &FRenduAutreRegroupement})
    *rendu = {TypeEltRendu::impAffLibelle};
  FRenduSalle = {TypeEltRenduSalle::impAffSalleNom};
  FRenduSalleDemandee = {TypeEltRenduSalle::impAffSalleNom};
  FRenduProf = {TypeEltRenduProf::impAffProfNom, TypeEltRenduProf::impAffProfCivilite};
  FRenduSite = {TypeEltRenduSite::impAffSiteTous};
  FRenduMemo = {TypeEltRenduMemo::impAffMemoPremiereLigne};
  // The order must be a full permutation from the start, because LireProps keeps it when the tree
  // holds none or a refused one.
  for (int32_t i = 0; i < cNombreContenus; ++i) FOrdreContenu.SetElement(i, i);
}

TypeRenduInfoCours& TRenduCoursKS::Info(TypeContenu AContenu) {
  return const_cast<TypeRenduInfoCours&>(std::as_const(*this).Info(AContenu));
}

// The returned reference points into this rendering and lasts no longer than it. A new element
// needs a case here, its key in Lier and a larger cNombreContenus.
const TypeRenduInfoCours& TRenduCoursKS::Info(TypeContenu AContenu) const {
  switch (AContenu) {
    case TypeContenu::impContenuDateSeance: return FDateSeance;
    case TypeContenu::impContenuMatiere: return FMatiere;
    case TypeContenu::impContenuEnseignant: return FEnseignant;
    case TypeContenu::impContenuRegroupement: return FRegroupement;
    case TypeContenu::impContenuAutreRegroupement: return FAutreRegroupement;
    case TypeContenu::impContenuDiplome: return FDiplome;
    case TypeContenu::impContenuAutreDiplome: return FAutreDiplome;
    case TypeContenu::impContenuTD: return FTD;
    case TypeContenu::impContenuAutreTD: return FAutreTD;
    case TypeContenu::impContenuOption: return FOption;
    case TypeContenu::impContenuAutreOption: return FAutreOption;
    case TypeContenu::impContenuSalle: return FSalle;
    case TypeContenu::impContenuSite: return FSite;
    case TypeContenu::impContenuTypologie: return FTypologie;
    case TypeContenu::impContenuDuree: return FDuree;
    case TypeContenu::impContenuDureePonderee: return FDureePonderee;
    case TypeContenu::impContenuPonderation: return FPonderation;
    case TypeContenu::impContenuMemoLigne: return FMemoLigne;
    case TypeContenu::impContenuMemo: return FMemo;
    case TypeContenu::impContenuEffectif: return FEffectif;
    case TypeContenu::impContenuNumeroSeance: return FNumeroSeance;
    case TypeContenu::impContenuSalleDemandee: return FSalleDemandee;
  }
  // Reached by a value that is no enumerator, such as 22 cast to TypeContenu.
  throw std::out_of_range("TypeContenu");
}

// One list of keys serves both directions, so reading and writing cannot drift apart. The names
// are the stored format: after renaming one, values saved under the old name are no longer read.
void TRenduCoursKS::Lier(TProprietes& AProprietes, TypeSensLiaison ASens) {
  const bool ecrire = ASens == TypeSensLiaison::sEcrire;
  // A group: its node, "Actif" and "Rendu" (one byte).
  const auto groupe = [&](const char* ANom, TypeRenduInfoCours& AInfo, void* ARendu) {
    const QString nom = QString::fromLatin1(ANom);
    // The node is added before the two keys that lie under it; reading adds nothing.
    if (ecrire) AProprietes.Ajouter(nom, std::make_unique<TProprietes>());
    AProprietes.Lier(nom + QStringLiteral(".Actif"), AInfo.Actif, ASens);
    // The set passes through an untyped pointer as a single byte, so it must not grow past eight
    // elements. The default teacher set, name (1) and civility (3), is stored as 2 + 8 = 10.
    AProprietes.LierSet(nom + QStringLiteral(".Rendu"), ARendu, 1, ASens);
  };
  const auto seul = [&](const char* ANom, TypeRenduInfoCours& AInfo) {
    AProprietes.Lier(QString::fromLatin1(ANom), AInfo.Actif, ASens);
  };
  groupe("Matiere", FMatiere, &FRenduMatiere);
  groupe("Enseignant", FEnseignant, &FRenduProf);
  groupe("Regroupement", FRegroupement, &FRenduGroupe);
  groupe("Salle", FSalle, &FRenduSalle);
  groupe("Diplome", FDiplome, &FRenduDiplome);
  groupe("Option", FOption, &FRenduOption);
  groupe("TD", FTD, &FRenduTD);
  groupe("Site", FSite, &FRenduSite);
  groupe("DateSeance", FDateSeance, &FRenduDateSeance);
  seul("NumeroSeance", FNumeroSeance);
  seul("Typologie", FTypologie);
  seul("Ponderation", FPonderation);
  seul("Memo", FMemo);
  groupe("MemoLigne", FMemoLigne, &FRenduMemo);
  seul("Effectif", FEffectif);
  seul("Duree", FDuree);
  seul("DureePonderee", FDureePonderee);
  groupe("AutreDiplome", FAutreDiplome, &FRenduAutreDiplome);
  groupe("AutreTD", FAutreTD, &FRenduAutreTD);
  groupe("AutreOption", FAutreOption, &FRenduAutreOption);
  groupe("SalleDemandee", FSalleDemandee, &FRenduSalleDemandee);
  groupe("AutreRegroupement", FAutreRegroupement, &FRenduAutreRegroupement);
}

void TRenduCoursKS::LireProps(const TProprietes& AProprietes) {
  // Reading only reads the tree.
  Lier(const_cast<TProprietes&>(AProprietes), TypeSensLiaison::sLire);
  // Comes after Lier, so an exception raised there on a value of the wrong kind leaves the order
  // untouched.
  FOrdreContenu.LireProps(AProprietes, QStringLiteral("OrdreContenu"));
}

void TRenduCoursKS::EcrireProps(TProprietes& AProprietes) const {
  // Writing only reads the rendering.
  const_cast<TRenduCoursKS&>(*this).Lier(AProprietes, TypeSensLiaison::sEcrire);
  // The entries are ordinals of TypeContenu, so moving an enumerator would change what orders
  // already stored mean.
  FOrdreContenu.EcrireProps(AProprietes, QStringLiteral("OrdreContenu"));
}

// ---------------------------------------------------------------------------
// TConvertGenreImp

TypeGenreRessourceImp TConvertGenreImp::GenreRessourceToGenreImp(TypeGenreRessource AGenre) {
  switch (AGenre) {
    case TypeGenreRessource::Groupe: return TypeGenreRessourceImp::GroupeImp;
    case TypeGenreRessource::Classe: return TypeGenreRessourceImp::ClasseImp;
    case TypeGenreRessource::TD: return TypeGenreRessourceImp::TDImp;
    case TypeGenreRessource::Option: return TypeGenreRessourceImp::OptionImp;
    case TypeGenreRessource::Salle: return TypeGenreRessourceImp::SalleImp;
    // Any kind without a case of its own ends here, so converting it and back gives Professeur.
    default: return TypeGenreRessourceImp::ProfesseurImp;
  }
}

TypeGenreRessource TConvertGenreImp::GenreImpToGenreRessource(TypeGenreRessourceImp AGenre) {
  switch (AGenre) {
    case TypeGenreRessourceImp::GroupeImp: return TypeGenreRessource::Groupe;
    case TypeGenreRessourceImp::ClasseImp: return TypeGenreRessource::Classe;
    case TypeGenreRessourceImp::TDImp: return TypeGenreRessource::TD;
    case TypeGenreRessourceImp::OptionImp: return TypeGenreRessource::Option;
    case TypeGenreRessourceImp::SalleImp: return TypeGenreRessource::Salle;
    default: return TypeGenreRessource::Professeur;
  }
}

// ---------------------------------------------------------------------------
// TCleUnique

QString TCleUnique::StrMatiere(const TBaseXiKS& ABase, uint32_t ANumeroMatiere, const QString& ASeparateur) {
  using P = TypeParametreAffichage;
  return Trim(ABase.RequetesVisu().Matiere->Libelle(ANumeroMatiere, {P::PAI_Code, P::PAI_Nom}, ASeparateur));
}

QString TCleUnique::StrEleve(const TBaseXiKS& ABase, uint32_t ANumeroEleve, const QString& ASeparateur) {
  using P = TypeParametreAffichage;
  // ASeparateur is not passed to this query; it is added only in front of the date.
  QString texte = Trim(ABase.RequetesVisu().Eleve->Libelle(ANumeroEleve, {P::PAI_Nom, P::PAI_Prenom}));
  TypeEleve eleve;
  // Number 0 is ruled out before any read. A date of zero or below counts as unknown, and then
  // neither separator nor date is added.
  if (ANumeroEleve != 0 && ABase.XiEleve()->TryLireArticle(ANumeroEleve, &eleve) && eleve.InfoNaissance.Date > 0) {
    // The result depends on the user's settings: with dd/mm/yyyy and "|", 15 March 2008 adds
    // "|15/03/2008".
    const TFormatSettings reglages = FormatSettingsUtilisateur();
    texte += ASeparateur + FormatDateTime(reglages.ShortDateFormat, eleve.InfoNaissance.Date, reglages);
  }
  return texte;
}

// The article is read first because its kind decides which display query gives the text.
QString TCleUnique::StrRessource(const TBaseXiKS& ABase, uint32_t ANumeroRessource, const QString& ASeparateur) {
  using P = TypeParametreAffichage;
  TypeRessource ressource;
  if (ANumeroRessource == 0 || !ABase.XiRessource()->TryLireArticle(ANumeroRessource, &ressource)) return QString();
  TypeParametresAffichage parametres{P::PAI_Code,    P::PAI_Nom,    P::PAI_Prenom,     P::PAI_Partition,
                                     P::PAI_Diplome, P::PAI_CodeTDOpt, P::PAI_NomTDOpt, P::PAI_CodeDiplome,
                                     P::PAI_NomDiplome};
  const TRequetesVisuKS& visu = ABase.RequetesVisu();
  // The top bit of the kind is dropped before the choice, so 0x81 is handled as 0x01. Left in, it
  // would keep the value from matching its case and send the resource to the group query.
  switch (TypeGenreRessource(uint8_t(ressource.Genre) & 0x7F)) {
    case TypeGenreRessource::Professeur: return visu.Professeur->Libelle(ANumeroRessource, parametres, ASeparateur);
    case TypeGenreRessource::Classe:
    case TypeGenreRessource::Option: return visu.Classe->Libelle(ANumeroRessource, parametres, ASeparateur);
    case TypeGenreRessource::TD:
      // A TD group leaves out the class code, while a class or an option asks the same query for
      // the full set.
      parametres.Exclure(P::PAI_CodeDiplome);
      return visu.Classe->Libelle(ANumeroRessource, parametres, ASeparateur);
    case TypeGenreRessource::Salle: return visu.Salle->Libelle(ANumeroRessource, parametres, ASeparateur);
    default: return visu.Groupe->Libelle(ANumeroRessource, parametres, ASeparateur);
  }
}

}  // namespace ks
