/*
 * Describes the storage of families, sub-families, the elements filed under them, links between
 * resources, sites, journeys, places and display panels. Each Colonnes() pairs stored fields with
 * row fields, and the classes for older layouts add the conversions those layouts need. The
 * Instancier methods build the table descriptors, and four of them also declare a manager that
 * adds initial rows. Two managers rely on the rows of another: sub-families need the family "CFA"
 * and journeys need a default site, so families and sites have to be completed first for them to
 * add anything.
 */
#include "model/stockage/NetTableKS_Famille.h"

#include "core/objects/ChainesRessources.h"
#include "model/base/BaseXiKS.h"
#include "model/conteneurs/TextesEnum.h"
#include "model/interfaces/ServiceKS_Famille.h"
#include "model/interfaces/ServiceKS_SousFamille.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_CalendrierNotation.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Cours.h"
#include "model/tables/TableKS_Cursus.h"
#include "model/tables/TableKS_Eleve.h"
#include "model/tables/TableKS_Entreprise.h"
#include "model/tables/TableKS_Matiere.h"
#include "model/tables/TableKS_Pays.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetFamille, Ident, Genres, Nom, EstPublie, IdentProprio)
KS_TYPE_RECORD_DEFINIE(TypeNetFamilleAvant11_0_0, Ident, Genres, Nom, EstPublie, IdentProprio)
KS_TYPE_RECORD_DEFINIE(TypeNetSousFamille, Ident, IdentFamille, Nom)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationFamille, Ident, IdentElement, GenreFamille, IdentFamille, IdentSousFamille)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationRessources, Ident, IdentRessource1, IdentRessource2)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationRessourcesAvant10_0_0, Ident, IdentRessource1, IdentRessource2, Obligatoire)
KS_TYPE_RECORD_DEFINIE(TypeNetSite, Ident, Nom, Couleur, EstParDefaut)
KS_TYPE_RECORD_DEFINIE(TypeNetSiteAvant11_0_0, Ident, Nom, Couleur, EstParDefaut)
KS_TYPE_RECORD_DEFINIE(TypeNetTrajetSite, Ident, IdentSiteA, IdentSiteB, DureeTrajet)
KS_TYPE_RECORD_DEFINIE(TypeNetLieu, Ident, IdentPays, Libelle)
KS_TYPE_RECORD_DEFINIE(TypeNetPanneauLumineux, Ident, Nom, NombreHeureAffiche, IntervalleDefilement, NaturedesCours,
               IdentProprietaire, NomEtablissement, NomPage, Theme, JeuxPolice, CoefPolice, MemoAffiche, EstPublie)
KS_TYPE_RECORD_DEFINIE(TypeNetInfoAfficheePanneauLumineux, Ident, IdentPanneauLumineux, GenreAffiche, OrdreNiveau1,
               OrdreNiveau2, Visible)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationPanneauLumineuxRessource, Ident, IdentRessource, IdentPanneauLumineux)

KS_CHAINE_RESSOURCE(NetTableKS_Famille, SitePrincipal, "Principal")

namespace net_table_famille {

// The names of the five sub-families of the family "CFA", in order.
constexpr const char* cSousFamillesCFANTF[] = {"T1", "T2", "T3", "A1", "A2"};

}  // namespace net_table_famille

using namespace net_table_famille;

// Walks the genres by ordinal, so the text has the same order whatever the order in which they
// were put in the set. An empty set gives an empty text. The upper bound is written out: a genre
// placed after GF_Calendriers in the enumeration would be missing from the export until the bound
// is moved.
QString GenresFamillesEnChaineSQL(const TypeGenresFamilles& AGenres) {
  QStringList noms;
  for (int g = 0; g <= int(TypeGenreFamilles::GF_Calendriers); ++g)
    if (AGenres.Contient(TypeGenreFamilles(g))) noms << IdentifiantEnum(TypeGenreFamilles(g));
  return noms.join(QStringLiteral(", "));
}

// Carries each genre over by its ordinal: a set holding ordinals 0 and 2 becomes a set holding 0
// and 2 of the current type. This holds only while both enumerations agree from 0 up to GF_Cours,
// so a new genre has to go after those. Genres beyond GF_Cours never come out of an older row.
TypeGenresFamilles GenresFamillesDepuisAvant11_0_0(const TypeGenresFamillesAvant11_0_0& AGenres) {
  TypeGenresFamilles genres;
  for (int g = 0; g <= int(TypeGenreFamillesAvant11_0_0::GF_Cours); ++g)
    if (AGenres.Contient(TypeGenreFamillesAvant11_0_0(g))) genres.Inclure(TypeGenreFamilles(g));
  return genres;
}

// --- families ------------------------------------------------------------------------------

const auto& TNetFamille::Colonnes() {
  using N = TypeNetFamille;
  using X = TypeFamille;
  using enum TypeRegleReference;
  // Genres is stored as a set and becomes a list of names only in SQL. The owner is an optional
  // reference, so its column, unlike NOM, is not marked NonNul.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_FAMILLE").Index("IX_KAL_FAMILLE", "NOM"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Genres, &X::Genres>(SqlTexte("GENRES", 255, &GenresFamillesEnChaineSQL)),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30, NonNul)), Copie<&N::EstPublie, &X::EstPublie>(SqlBooleen("ESTPUBLIE")),
      Reference<&N::IdentProprio, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPROPRIO"),
          Cle("FK_FAMILLECOPIEUTILISATEUR", "TXiCopieUtilisateur")));
  return colonnes;
}
// The explicit instantiations in these sections follow the Colonnes() they rely on, because a
// deduced return type is unknown until the body has been seen.
template class TNetXiKSColonnes<TNetFamille, TypeFamille, TypeNetFamille>;

// Sets Genres alone: its set type differs between the two layouts, so it needs the conversion by
// ordinal.
void TNetFamilleAvant11_0_0::Completer(const TypeNetFamilleAvant11_0_0& AAncien, TypeNetFamille& ACourant,
                                       Ptr<IResultat>&) {
  ACourant.Genres = GenresFamillesDepuisAvant11_0_0(AAncien.Genres);
}
template class TNetXiKSAncien<TNetFamilleAvant11_0_0, TNetFamille, TypeNetFamilleAvant11_0_0>;

// Works in two stages: a family "CCCA" is renamed first, then the family "CFA" is created or
// completed. The second stage runs only when the table says CFA is active and the flag is false.
// Changes go through the family service, not straight to the table, so without that service
// nothing is done.
void TGestionnaireArticlesInitiauxFamille::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiFamille* table = base ? base->XiFamille() : nullptr;
  if (!table) return;
  const Ptr<IServiceFamille> service = GetService<IServiceFamille>(base->ListeProxies());
  if (!service) return;
  // The block covers the searches and readings as well as the service calls, so an exception from
  // any of them ends this step without reaching the caller.
  try {
    // The former name of the apprentice-training-centre family, renamed whatever the flag.
    const uint32_t ccca = table->NumeroParNom(QStringLiteral("CCCA"));
    // The genre is checked as well as the name: a family "CCCA" that does not hold subjects is
    // left alone, and the search for "CFA" goes on.
    if (ccca != 0 && GenresFamillesContient(table->Lire(ccca).Genres, TypeGenreFamilles::GF_Matieres)) {
      service->ModifierNom(ccca, QStringLiteral("CFA"));
      // The renamed family already has the genre GF_Matieres, so the second stage would have
      // nothing to add.
      return;
    }
    if (!table->CFAActive() || AFlag) return;
    const uint32_t cfa = table->NumeroFamilleCFA();
    // Creer asks for a variable to receive the new number; it is not used afterwards.
    uint32_t numero = 0;
    // Three cases: no family gives a creation with the subjects genre, a family without that genre
    // receives it, and a family that has it is left unchanged. A second run therefore adds nothing
    // once the first has succeeded.
    if (cfa == 0)
      service->Creer(TypeGenresFamilles{TypeGenreFamilles::GF_Matieres}, QStringLiteral("CFA"), numero);
    else if (!GenresFamillesContient(table->Lire(cfa).Genres, TypeGenreFamilles::GF_Matieres))
      service->AjouterGenre(cfa, TypeGenreFamilles::GF_Matieres);
  } catch (const Exception&) {
    // The families stay as they are; the next reading tries again.
  }
}

// --- sub-families ---------------------------------------------------------------------------

const auto& TNetSousFamille::Colonnes() {
  using N = TypeNetSousFamille;
  using X = TypeSousFamille;
  using enum TypeRegleReference;
  // The SQL list puts NOM before IDENTFAMILLE, while the stored record has IdentFamille before
  // Nom. The two orders are separate, so changing one does not call for changing the other.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_SOUSFAMILLE").Index("IX_KAL_SOUSFAMILLE", "NOM, IDENTFAMILLE").Colonnes("IDENT, NOM, IDENTFAMILLE"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentFamille, &X::NumeroFamille, &TBaseXiKS::XiFamille>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTFAMILLE", NonNul), Cle("FK_SOUSFAMILLEFAMILLE", "TXiFamille")),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30, NonNul)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetSousFamille, TypeSousFamille, TypeNetSousFamille>;

// Adds the missing sub-families of the family "CFA". It does not create that family: with no
// number for it, there is nothing to attach them to and the method ends.
void TGestionnaireArticlesInitiauxSousFamille::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiFamille* familles = base ? base->XiFamille() : nullptr;
  TXiSousFamille* table = base ? base->XiSousFamille() : nullptr;
  if (!familles || !table || !familles->CFAActive()) return;
  const uint32_t cfa = familles->NumeroFamilleCFA();
  // The family number is tested here once, so the loop below can pass it on as the required
  // parent.
  if (cfa == 0 || AFlag) return;
  const Ptr<IServiceSousFamille> service = GetService<IServiceSousFamille>(base->ListeProxies());
  if (!service) return;
  for (const char* nom : cSousFamillesCFANTF) {
    const QString texte = QString::fromLatin1(nom);
    // Searching by family and name makes the step repeatable and lets it fill gaps: with T1 and A1
    // present, only T2, T3 and A2 are created. The same name under another family does not count.
    if (table->NumeroParFamilleEtNom(cfa, texte) != 0) continue;
    // The try block is inside the loop so that one refused name does not cost the ones after it.
    try {
      uint32_t numero = 0;
      service->Creer(texte, cfa, numero);
    } catch (const Exception&) {
      // The next sub-family is still created.
    }
  }
}

// --- elements filed under a family --------------------------------------------------------------

TXiClientServeur_* TNetRelationFamille::TableElements(TBaseXiKS* ABase, TypeGenreFamilles AGenre) {
  // Chooses the table in which an element number has a meaning. Number 12 is a pupil with
  // GF_Eleves and a course with GF_Cours, so a number must always travel with its genre. A new
  // genre whose elements are not resources needs its own case, or its numbers would be looked up
  // among the resources.
  if (!ABase) return nullptr;
  switch (AGenre) {
    case TypeGenreFamilles::GF_Matieres: return ABase->XiMatiere();
    case TypeGenreFamilles::GF_Eleves: return ABase->XiEleve();
    case TypeGenreFamilles::GF_Cursus: return ABase->XiCursus();
    case TypeGenreFamilles::GF_Modules: return ABase->XiModule();
    case TypeGenreFamilles::GF_Cours: return ABase->XiCours();
    case TypeGenreFamilles::GF_Entreprises: return ABase->XiEntreprise();
    case TypeGenreFamilles::GF_MaitresDeStage: return ABase->XiMaitreDeStage();
    case TypeGenreFamilles::GF_PeriodesNotation: return ABase->XiPeriodeNotation();
    case TypeGenreFamilles::GF_PanneauLumineux: return ABase->XiPanneauLumineux();
    case TypeGenreFamilles::GF_CalendriersNotation: return ABase->XiCalendrierNotation();
    case TypeGenreFamilles::GF_Calendriers: return ABase->XiCalendrier();
    default: return ABase->XiRessource();  // teachers, classes, rooms and any other value
  }
}

const auto& TNetRelationFamille::Colonnes() {
  using N = TypeNetRelationFamille;
  using X = TypeRelationFamille;
  using enum TypeRegleReference;
  // IDENTELEMENT has no foreign key, unlike the family and the sub-family: an SQL foreign key
  // points to one table, and here the table changes with the genre. All three references are
  // obligatory, including the sub-family.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_FAMILLE")
          .Index("IX_KAL_REL_FAMILLE", "IDENTELEMENT, IDENTFAMILLE, GENREFAMILLE, IDENTSOUSFAMILLE"),
      Ident<&N::Ident, &X::Ident>(),
      // The element in the table of its genre (the stored genre reading, the row's writing).
      ReferenceParGenre<&N::IdentElement, &X::NumeroElement, &N::GenreFamille, &X::GenreFamille, &TableElements>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTELEMENT", NonNul)),
      Copie<&N::GenreFamille, &X::GenreFamille>(SqlTexte("GENREFAMILLE", 50, &IdentifiantEnum<TypeGenreFamilles>)),
      Reference<&N::IdentFamille, &X::NumeroFamille, &TBaseXiKS::XiFamille>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTFAMILLE", NonNul), Cle("FK_REL_FAMILLEFAMILLE", "TXiFamille")),
      Reference<&N::IdentSousFamille, &X::NumeroSousFamille, &TBaseXiKS::XiSousFamille>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSOUSFAMILLE", NonNul),
          Cle("FK_REL_FAMILLESOUSFAMILLE", "TXiSousFamille")));
  // GENREFAMILLE is exported as the identifier of the enumeration value, so renaming a value in
  // the code changes the exported text.
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationFamille, TypeRelationFamille, TypeNetRelationFamille>;

// --- links between resources ------------------------------------------------------------------

namespace net_table_famille {

// What the row copies of each resource found; the flags EstExtrait False
// and EstVisualisable True unless AGarderDrapeaux.
void CompleterRelationRessourcesNTF(TBaseXiKS* ABase, bool AGarderDrapeaux, TypeRelationRessources& ARecord) {
  // The stored record holds only the two resource numbers; genre, code and name are taken from the
  // resource table. That table must already hold its rows when links are read, since a resource
  // not found there brings nothing into the link.
  TXiRessource* ressources = ABase ? ABase->XiRessource() : nullptr;
  // The last three parameters are references into ARecord, so one body serves both ends of the
  // link.
  auto copier = [ressources](uint32_t ANumero, TypeGenreRessource& AGenre, QString& ACode, QString& ANom) {
    // Number 0, a missing table or an unknown resource leaves the three fields as they were; they
    // are not cleared. The existence test comes before Lire, so only a resource that is present is
    // read.
    if (ANumero == 0 || !ressources || !ressources->ArticleExiste(ANumero)) return;
    const TypeRessource r = ressources->Lire(ANumero);
    AGenre = r.Genre;
    ACode = r.Code;
    ANom = r.Nom;
  };
  copier(ARecord.NumeroRessource1, ARecord.GenreRessource1, ARecord.CodeRessource1, ARecord.NomRessource1);
  copier(ARecord.NumeroRessource2, ARecord.GenreRessource2, ARecord.CodeRessource2, ARecord.NomRessource2);
  // Only the two flags depend on AGarderDrapeaux; the copies from the resources are refreshed in
  // both cases.
  if (AGarderDrapeaux) return;
  ARecord.EstExtrait = false;
  ARecord.EstVisualisable = true;
}

}  // namespace net_table_famille

const auto& TNetRelationRessources::Colonnes() {
  using N = TypeNetRelationRessources;
  using X = TypeRelationRessources;
  using enum TypeRegleReference;
  // Both ends refer to the same table, hence two foreign keys with distinct names. The order of
  // the ends is kept: a link from 4 to 9 and one from 9 to 4 differ in the index.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_RESSOURCES").Index("IX_KAL_REL_RESSOURCES", "IDENTRESSOURCE1, IDENTRESSOURCE2"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentRessource1, &X::NumeroRessource1, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE1", NonNul),
          Cle("FK_REL_RESSOURCESRESS1", "TXiRessource")),
      Reference<&N::IdentRessource2, &X::NumeroRessource2, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE2", NonNul),
          Cle("FK_REL_RESSOURCESRESS2", "TXiRessource")));
  return colonnes;
}

// Notes the action in a member for the time of the base conversion, because ApresLectureArticle
// does not receive it. With Modification the row keeps its EstExtrait and EstVisualisable; with
// any other action they return to False and True.
void TNetRelationRessources::ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                                                TypeActionNetXi AAction) {
  // Has to be set before the base conversion, as ApresLectureArticle reads it to decide what
  // happens to the flags.
  FModeModification = AAction == TypeActionNetXi::Modification;
  TBaseNetColonnes::ConvertirEnArticle(AEnregistrement, ARecord, AErreur, AAction);
  // Cleared so that a later completion outside a modification does not keep old flags.
  FModeModification = false;
}

void TNetRelationRessources::ApresLectureArticle(const TypeNetRelationRessources&, TypeRelationRessources& ARecord,
                                          Ptr<IResultat>&) {
  // The stored record is not needed here: the numbers to follow are already in ARecord.
  CompleterRelationRessourcesNTF(BaseXiKS(), FModeModification, ARecord);
}
template class TNetXiKSColonnes<TNetRelationRessources, TypeRelationRessources, TypeNetRelationRessources>;

// An older row gets the same copies from the resources, but its flags are set in every case,
// whatever the action. The old field Obligatoire is not used here.
void TNetRelationRessourcesAvant10_0_0::ApresLectureArticle(const TypeNetRelationRessourcesAvant10_0_0&,
                                                     const TypeNetRelationRessources&, TypeRelationRessources& ARecord,
                                                     Ptr<IResultat>&) {
  CompleterRelationRessourcesNTF(BaseXiKS(), false, ARecord);
}
template class TNetXiKSAncien<TNetRelationRessourcesAvant10_0_0, TNetRelationRessources,
                              TypeNetRelationRessourcesAvant10_0_0>;

// --- sites -----------------------------------------------------------------------------------------

const auto& TNetSite::Colonnes() {
  using N = TypeNetSite;
  using X = TypeSite;
  // The column is PARDEFAUT although the field is EstParDefaut; SQL names are given by hand and do
  // not follow the fields.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_SITE").Index("IX_KAL_SITE", "NOM"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 30, NonNul)), Copie<&N::Couleur, &X::Couleur>(SqlCouleur("COULEUR")),
      Copie<&N::EstParDefaut, &X::EstParDefaut>(SqlBooleen("PARDEFAUT")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetSite, TypeSite, TypeNetSite>;

// The older layout holds the name as a short string, so it is converted here. An exception becomes
// an entry in AErreur and does not leave the method.
void TNetSiteAvant11_0_0::ApresLectureArticle(const TypeNetSiteAvant11_0_0& AAncien, const TypeNetSite&, TypeSite& ARecord,
                                       Ptr<IResultat>& AErreur) {
  try {
    // If the conversion throws, the assignment does not take place and Nom keeps the value it had
    // on entry.
    ARecord.Nom = ChaineCourteEnChaine(AAncien.Nom);
  } catch (const Exception& e) {
    // The row's conversion stops here; the row is still kept.
    AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
  }
}
template class TNetXiKSAncien<TNetSiteAvant11_0_0, TNetSite, TypeNetSiteAvant11_0_0>;

// Creates the site "Principal" when the base has no default site for rooms. The journeys need such
// a site, so this manager has to run before theirs.
void TGestionnaireArticlesInitiauxSite::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiSite* table = base ? base->XiSite() : nullptr;
  // The order of the tests matters: the table is checked before it is asked for its default site,
  // and nothing is searched when the flag is set.
  if (!table || AFlag || table->NumeroSiteParDefaut(TypeSitePour::spSalle) != 0) return;
  // The row is prepared by the table first and filled in afterwards, so that the three values
  // below are the ones that stand.
  TypeSite site;
  table->InitialiserNouvelArticle(site);
  site.Nom = NetTableKS_Famille_RS_SitePrincipal();
  site.Couleur = clBtnFace;
  site.EstParDefaut = true;
  try {
    table->CreerArticle(site);
  } catch (const Exception&) {
    // A site of that name already there: the base stays without a default site.
  }
}

// --- journeys --------------------------------------------------------------------------------------

const auto& TNetTrajetSite::Colonnes() {
  using N = TypeNetTrajetSite;
  using X = TypeTrajetSite;
  using enum TypeRegleReference;
  // A journey has a direction: the index holds site A then site B, so 3 to 5 and 5 to 3 are two
  // rows, each with its own duration. Both sites are obligatory.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_TRAJETSITE").Index("IX_KAL_TRAJETSITE", "IDENTSITEA, IDENTSITEB"), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentSiteA, &X::NumeroSiteA, &TBaseXiKS::XiSite>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSITEA", NonNul), Cle("FK_TRAJETSITESITEA", "TXiSite")),
      Reference<&N::IdentSiteB, &X::NumeroSiteB, &TBaseXiKS::XiSite>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSITEB", NonNul), Cle("FK_TRAJETSITESITEB", "TXiSite")),
      Copie<&N::DureeTrajet, &X::DureeTrajet>(SqlEntier("DUREETRAJET")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetTrajetSite, TypeTrajetSite, TypeNetTrajetSite>;

// Completes the journeys between the default site and each other site, in both directions. With
// sites 3, 5 and 8 and 3 as the default, it adds 3-5, 5-3, 3-8 and 8-3. Nothing is added between 5
// and 8, so a reader of this table cannot expect a row for every pair.
void TGestionnaireArticlesInitiauxTrajetSite::CreerArticlesInitiaux(bool AFlag) {
  TBaseXiKS* base = BaseXiKS();
  TXiSite* sites = base ? base->XiSite() : nullptr;
  TXiTrajetSite* table = base ? base->XiTrajetSite() : nullptr;
  if (!sites || !table || AFlag) return;
  // Without a default site every journey would carry the required site 0.
  const uint32_t defaut = sites->NumeroSiteParDefaut(TypeSitePour::spSalle);
  if (defaut == 0) return;
  auto ajouter = [table](uint32_t AA, uint32_t AB) {
    // An existing journey is left untouched, so its duration survives later runs and only missing
    // directions are added.
    if (table->IdentsParSiteASiteB(AA, AB) != 0) return;
    TypeTrajetSite trajet;
    table->InitialiserNouvelArticle(trajet);
    trajet.NumeroSiteA = AA;
    trajet.NumeroSiteB = AB;
    // A journey added here starts with a duration of 0; only the existence of the row is ensured.
    trajet.DureeTrajet = 0;
    try {
      table->CreerArticle(trajet);
    } catch (const Exception&) {
      // The next journey is still added.
    }
  };
  for (uint32_t site : sites->Numeros()) {
    // The default site is skipped, otherwise the calls below would ask twice for a journey from it
    // to itself.
    if (site == defaut) continue;
    ajouter(defaut, site);
    ajouter(site, defaut);
  }
}

// --- places ------------------------------------------------------------------------------------------

const auto& TNetLieu::Colonnes() {
  using N = TypeNetLieu;
  using X = TypeLieu;
  using enum TypeRegleReference;
  // A place may have no country, but its LIBELLE is marked NonNul. As with sub-families, the SQL
  // list has its own order, LIBELLE before IDENTPAYS.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_LIEU").Index("IX_KAL_LIEU", "LIBELLE").Colonnes("IDENT, LIBELLE, IDENTPAYS"),
      Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentPays, &X::NumeroPays, &TBaseXiKS::XiPays>(RR_Optionnelle, RR_Optionnelle,
                                                                   SqlReference("IDENTPAYS"), Cle("FK_LIEUPAYS", "TXiPays")),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 30, NonNul)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetLieu, TypeLieu, TypeNetLieu>;

// --- display panels (no SQL export) ----------------------------------------------------------------------

const auto& TNetPanneauLumineux::Colonnes() {
  using N = TypeNetPanneauLumineux;
  using X = TypePanneauLumineux;
  using enum TypeRegleReference;
  // With SansSQL the columns carry no SQL name, length or foreign key, and the identifier is an
  // ordinary Copie. Only the pairing of fields remains, plus the optional owner, which is still a
  // reference to the user copies.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(), Copie<&N::Nom, &X::Nom>(),
      Copie<&N::NombreHeureAffiche, &X::NombreHeureAffiche>(),
      Copie<&N::IntervalleDefilement, &X::IntervalleDefilement>(), Copie<&N::NaturedesCours, &X::NaturedesCours>(),
      Reference<&N::IdentProprietaire, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(RR_Optionnelle, RR_Optionnelle),
      Copie<&N::NomEtablissement, &X::NomEtablissement>(), Copie<&N::NomPage, &X::NomPage>(),
      Copie<&N::Theme, &X::Theme>(), Copie<&N::JeuxPolice, &X::JeuxPolice>(), Copie<&N::CoefPolice, &X::CoefPolice>(),
      Copie<&N::MemoAffiche, &X::MemoAffiche>(), Copie<&N::EstPublie, &X::EstPublie>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetPanneauLumineux, TypePanneauLumineux, TypeNetPanneauLumineux>;

const auto& TNetInfoAfficheePanneauLumineux::Colonnes() {
  using N = TypeNetInfoAfficheePanneauLumineux;
  using X = TypeInfoAfficheePanneauLumineux;
  using enum TypeRegleReference;
  // A displayed item belongs to one panel, and that reference is obligatory. Its genre, its two
  // order levels and its visibility are copied as they are.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(),
      Reference<&N::IdentPanneauLumineux, &X::NumeroPanneauLumineux, &TBaseXiKS::XiPanneauLumineux>(RR_Obligatoire,
                                                                                                    RR_Obligatoire),
      Copie<&N::GenreAffiche, &X::GenreAffiche>(), Copie<&N::OrdreNiveau1, &X::OrdreNiveau1>(),
      Copie<&N::OrdreNiveau2, &X::OrdreNiveau2>(), Copie<&N::Visible, &X::Visible>());
  return colonnes;
}
template class TNetXiKSColonnes<TNetInfoAfficheePanneauLumineux, TypeInfoAfficheePanneauLumineux,
                                TypeNetInfoAfficheePanneauLumineux>;

const auto& TNetPanneauLumineuxRessource::Colonnes() {
  using N = TypeNetRelationPanneauLumineuxRessource;
  using X = TypeRelationPanneauLumineuxRessource;
  using enum TypeRegleReference;
  // Links a resource to a panel; neither end may be missing. The row types have "Relation" in
  // their names while the descriptor class does not, which matters when searching for one from the
  // other.
  static const auto colonnes = ColonnesStockees<X, N>(
      SansSQL(), Copie<&N::Ident, &X::Ident>(),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(RR_Obligatoire, RR_Obligatoire),
      Reference<&N::IdentPanneauLumineux, &X::NumeroPanneauLumineux, &TBaseXiKS::XiPanneauLumineux>(RR_Obligatoire,
                                                                                                    RR_Obligatoire));
  return colonnes;
}
template class TNetXiKSColonnes<TNetPanneauLumineuxRessource, TypeRelationPanneauLumineuxRessource,
                                TypeNetRelationPanneauLumineuxRessource>;

// --- instanciators -------------------------------------------------------------------------------------

namespace net_table_famille {

// The instanciation of a table with its initial-rows manager M.
template <class M>
TNetXi* AvecGestionnaireNTF(TNetBase* ANetBase, TNetXi* ADescripteur, const TClass& AClasse) {
  // The descriptor is an argument, so the table is already instantiated when this body starts; the
  // manager is declared after it. If the base is not a TBaseXiKS, no manager is declared and the
  // descriptor is returned all the same. M cannot be deduced, so callers name it, and it must be
  // constructible from the base.
  if (auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi()))
    base->DeclarerGestionnaireArticlesInitiaux(AClasse, Nouveau<M>(base).get());
  return ADescripteur;
}

}  // namespace net_table_famille

// The class passed last tells the base which table the manager serves, so it has to match the
// descriptor built in the same call.
TNetXi* TInstanciateurFamille::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return AvecGestionnaireNTF<TGestionnaireArticlesInitiauxFamille>(
      ANetBase, InstancierTableKS<TInstanciateurFamille, TNetFamille>(ANetBase, ALigne), TXiFamille::Class());
}

// Declares its own manager, separate from that of the families, though it can add rows only once
// the family "CFA" exists.
TNetXi* TInstanciateurSousFamille::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return AvecGestionnaireNTF<TGestionnaireArticlesInitiauxSousFamille>(
      ANetBase, InstancierTableKS<TInstanciateurSousFamille, TNetSousFamille>(ANetBase, ALigne),
      TXiSousFamille::Class());
}

// No manager goes with this table, so no filing is created by default.
TNetXi* TInstanciateurRelationFamille::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationFamille, TNetRelationFamille>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationRessources::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationRessources, TNetRelationRessources>(ANetBase, ALigne);
}

// The manager declared here supplies the default site on which the one for journeys depends.
TNetXi* TInstanciateurSite::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return AvecGestionnaireNTF<TGestionnaireArticlesInitiauxSite>(
      ANetBase, InstancierTableKS<TInstanciateurSite, TNetSite>(ANetBase, ALigne), TXiSite::Class());
}

// The manager is tied to the journeys although it also reads the sites.
TNetXi* TInstanciateurTrajetSite::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return AvecGestionnaireNTF<TGestionnaireArticlesInitiauxTrajetSite>(
      ANetBase, InstancierTableKS<TInstanciateurTrajetSite, TNetTrajetSite>(ANetBase, ALigne), TXiTrajetSite::Class());
}

TNetXi* TInstanciateurLieu::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurLieu, TNetLieu>(ANetBase, ALigne);
}

// The three panel tables are instantiated without a manager: a base starts with no panel, item or
// resource link of its own from this code.
TNetXi* TInstanciateurPanneauLumineux::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurPanneauLumineux, TNetPanneauLumineux>(ANetBase, ALigne);
}

TNetXi* TInstanciateurInfoAfficheePanneauLumineux::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurInfoAfficheePanneauLumineux, TNetInfoAfficheePanneauLumineux>(ANetBase,
                                                                                                       ALigne);
}

TNetXi* TInstanciateurRelationPanneauLumineuxRessource::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationPanneauLumineuxRessource, TNetPanneauLumineuxRessource>(ANetBase,
                                                                                                         ALigne);
}

// One definition for each manager passed to AvecGestionnaireNTF above.
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxFamille)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxSousFamille)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxSite)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxTrajetSite)

}  // namespace ks
