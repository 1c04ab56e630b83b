// The stored tables that class and place things: families ("FAMILLE"),
// sub-families ("SOUSFAMILLE") and the links filing an element under them
// ("RELATIONFAMILLE"); the links between two resources ("RELATIONRESSOURCES");
// sites ("SITE", in files from 5.0.0.0), the journeys between them
// ("TRAJETSITE", from 5.0.0.0) and places ("LIEU"); the display panels
// ("PANNEAULUMINEUX"), what they show ("INFOAFFICHEEPANNEAULUMINEUX") and the
// resources they follow ("PANNEAULUMINEUXRESSOURCE"), all three from 11.0.0.0
// and not exported to SQL.
//
// Older layouts, read only: a family below 11.0.0 stores its genres as the
// one-byte set of the first eight genres (same names, same ordinals); a site
// below 11.0.0 its name as a TypeChaineCourte30; a link between resources
// below 10.0.0 carries a flag Obligatoire, dropped.
//
// References, reading / writing: owners of families and panels, the country
// of a place optional / optional; every other reference required / required.
// The element of a family link lives in the table its genre names (subjects,
// resources, students, curricula, modules, courses, companies, internship
// supervisors, grading periods, panels, grading calendars, calendars; the
// resources for any other value).
//
// Initial rows: the family "CCCA" of subjects becomes "CFA" (whatever the
// flag); in the apprentice-training-centre mode, the family "CFA" of subjects
// and its sub-families "T1", "T2", "T3", "A1", "A2"; a default site
// "Principal" when none is marked so; the journeys (time 0) from and to the
// default site for every other site, none at all while no site is the
// default (they would carry the required site 0).
//
// Threads: the main thread.
#pragma once

#include "core/serialisation/ChainesCourtes.h"
#include "database/donnees/NetDonnee.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/GenreFamilles.h"
#include "model/tables/TableKS_Famille.h"
#include "model/tables/TableKS_InfoAfficheePanneauLumineux.h"
#include "model/tables/TableKS_Lieu.h"
#include "model/tables/TableKS_PanneauLumineux.h"
#include "model/tables/TableKS_RelationFamille.h"
#include "model/tables/TableKS_RelationPanneauLumineuxRessource.h"
#include "model/tables/TableKS_RelationRessources.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"
#include "model/tables/TableKS_TrajetSite.h"

namespace ks {

// The genres of families files below 11.0.0 knew: the first eight.
enum class TypeGenreFamillesAvant11_0_0 : uint8_t {
  GF_Matieres,
  GF_Professeurs,
  GF_Classes,
  GF_Eleves,
  GF_Salles,
  GF_Cursus,
  GF_Modules,
  GF_Cours
};
KS_TYPE_ENUM(TypeGenreFamillesAvant11_0_0, GF_Matieres, GF_Professeurs, GF_Classes, GF_Eleves, GF_Salles, GF_Cursus,
             GF_Modules, GF_Cours)
using TypeGenresFamillesAvant11_0_0 = TSet<TypeGenreFamillesAvant11_0_0, 0, 7>;
static_assert(sizeof(TypeGenresFamillesAvant11_0_0) == 1);

struct TypeNetFamille {
  uint32_t Ident = 0;
  TypeGenresFamilles Genres;
  QString Nom;
  Boolean EstPublie;
  uint32_t IdentProprio = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetFamille)

struct TypeNetFamilleAvant11_0_0 {
  uint32_t Ident = 0;
  TypeGenresFamillesAvant11_0_0 Genres;
  QString Nom;
  Boolean EstPublie;
  uint32_t IdentProprio = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetFamilleAvant11_0_0)

struct TypeNetSousFamille {
  uint32_t Ident = 0;
  uint32_t IdentFamille = 0;
  QString Nom;
};
KS_TYPE_RECORD_DECLAREE(TypeNetSousFamille)

struct TypeNetRelationFamille {
  uint32_t Ident = 0;
  uint32_t IdentElement = 0;
  TypeGenreFamilles GenreFamille = TypeGenreFamilles::GF_Matieres;
  uint32_t IdentFamille = 0;
  uint32_t IdentSousFamille = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationFamille)

struct TypeNetRelationRessources {
  uint32_t Ident = 0;
  uint32_t IdentRessource1 = 0;
  uint32_t IdentRessource2 = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationRessources)

struct TypeNetRelationRessourcesAvant10_0_0 {
  uint32_t Ident = 0;
  uint32_t IdentRessource1 = 0;
  uint32_t IdentRessource2 = 0;
  Boolean Obligatoire;  // dropped
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationRessourcesAvant10_0_0)

struct TypeNetSite {
  uint32_t Ident = 0;
  QString Nom;
  TColor Couleur = 0;
  Boolean EstParDefaut;
};
KS_TYPE_RECORD_DECLAREE(TypeNetSite)

struct TypeNetSiteAvant11_0_0 {
  uint32_t Ident = 0;
  TypeChaineCourte30 Nom;
  TColor Couleur = 0;
  Boolean EstParDefaut;
};
KS_TYPE_RECORD_DECLAREE(TypeNetSiteAvant11_0_0)

struct TypeNetTrajetSite {
  uint32_t Ident = 0;
  uint32_t IdentSiteA = 0;
  uint32_t IdentSiteB = 0;
  int32_t DureeTrajet = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetTrajetSite)

struct TypeNetLieu {
  uint32_t Ident = 0;
  uint32_t IdentPays = 0;
  QString Libelle;
};
KS_TYPE_RECORD_DECLAREE(TypeNetLieu)

struct TypeNetPanneauLumineux {
  uint32_t Ident = 0;
  QString Nom;
  int32_t NombreHeureAffiche = 0;
  int32_t IntervalleDefilement = 0;
  TypeEnsembleNatureCours NaturedesCours;
  uint32_t IdentProprietaire = 0;
  QString NomEtablissement;
  QString NomPage;
  TypeTheme Theme = TypeTheme::Personnalise;
  TypeJeuxCouleurPolice JeuxPolice = TypeJeuxCouleurPolice::jcp_TexteFonceFondClair;
  int32_t CoefPolice = 0;
  Boolean MemoAffiche;
  Boolean EstPublie;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPanneauLumineux)

struct TypeNetInfoAfficheePanneauLumineux {
  uint32_t Ident = 0;
  uint32_t IdentPanneauLumineux = 0;
  TypeGenreAffichePanneau GenreAffiche = TypeGenreAffichePanneau::gap_Salle;
  int32_t OrdreNiveau1 = 0;
  int32_t OrdreNiveau2 = 0;
  Boolean Visible;
};
KS_TYPE_RECORD_DECLAREE(TypeNetInfoAfficheePanneauLumineux)

struct TypeNetRelationPanneauLumineuxRessource {
  uint32_t Ident = 0;
  uint32_t IdentRessource = 0;
  uint32_t IdentPanneauLumineux = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetRelationPanneauLumineuxRessource)

// The SQL text of a set of genres: the names of its members in ordinal
// order, separated by ", ".
QString GenresFamillesEnChaineSQL(const TypeGenresFamilles& AGenres);
// The genres of an older family, under the same ordinals.
TypeGenresFamilles GenresFamillesDepuisAvant11_0_0(const TypeGenresFamillesAvant11_0_0& AGenres);

// --- families ---------------------------------------------------------------------------

class TNetFamille : public TNetXiKSColonnes<TNetFamille, TypeFamille, TypeNetFamille> {
  KS_NET_COLONNES(TNetFamille, TypeFamille, TypeNetFamille)
};

// Differs in its genres, the one-byte set of the first eight; exported as
// the current layout.
class TNetFamilleAvant11_0_0 : public TNetXiKSAncien<TNetFamilleAvant11_0_0, TNetFamille, TypeNetFamilleAvant11_0_0> {
  KS_NET_ANCIEN(TNetFamilleAvant11_0_0, TNetFamille, TypeNetFamilleAvant11_0_0)
  static constexpr bool ExporteSQL = true;
  static QStringList ChampsDifferents() { return {QStringLiteral("Genres")}; }
  static QStringList ChampsCompletes() { return {QStringLiteral("Genres")}; }
  void Completer(const TypeNetFamilleAvant11_0_0& AAncien, TypeNetFamille& ACourant, Ptr<IResultat>&);
};

class TGestionnaireArticlesInitiauxFamille : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxFamille, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetSousFamille : public TNetXiKSColonnes<TNetSousFamille, TypeSousFamille, TypeNetSousFamille> {
  KS_NET_COLONNES(TNetSousFamille, TypeSousFamille, TypeNetSousFamille)
};

class TGestionnaireArticlesInitiauxSousFamille : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxSousFamille, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetRelationFamille : public TNetXiKSColonnes<TNetRelationFamille, TypeRelationFamille, TypeNetRelationFamille> {
  KS_NET_COLONNES(TNetRelationFamille, TypeRelationFamille, TypeNetRelationFamille)
  // The table holding the elements of genre AGenre (the resources for a
  // value outside the genres); nil without a planning base.
  static TXiClientServeur_* TableElements(TBaseXiKS* ABase, TypeGenreFamilles AGenre);
};

// --- links between resources ---------------------------------------------------------------

// Reading: the two references, then each resource's genre, code and name
// copied into the row; the flags EstExtrait False and EstVisualisable True,
// except when a command modifies a row (its flags stay).
class TNetRelationRessources : public TNetXiKSColonnes<TNetRelationRessources, TypeRelationRessources, TypeNetRelationRessources> {
  KS_NET_COLONNES(TNetRelationRessources, TypeRelationRessources, TypeNetRelationRessources)
  void ConvertirEnArticle(const void* AEnregistrement, void* ARecord, Ptr<IResultat>& AErreur,
                          TypeActionNetXi AAction) override;
  void ApresLectureArticle(const TypeNetRelationRessources& AEnregistrement, TypeRelationRessources& ARecord,
                    Ptr<IResultat>& AErreur);

 private:
  bool FModeModification = false;  // the conversion under way is a command's modification
};

// Differs in the flag Obligatoire, dropped.
class TNetRelationRessourcesAvant10_0_0 : public TNetXiKSAncien<TNetRelationRessourcesAvant10_0_0, TNetRelationRessources, TypeNetRelationRessourcesAvant10_0_0> {
  KS_NET_ANCIEN(TNetRelationRessourcesAvant10_0_0, TNetRelationRessources, TypeNetRelationRessourcesAvant10_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("Obligatoire")}; }
  void ApresLectureArticle(const TypeNetRelationRessourcesAvant10_0_0&, const TypeNetRelationRessources&,
                    TypeRelationRessources& ARecord, Ptr<IResultat>&);
};

// --- sites, journeys, places -------------------------------------------------------------------

class TNetSite : public TNetXiKSColonnes<TNetSite, TypeSite, TypeNetSite> {
  KS_NET_COLONNES(TNetSite, TypeSite, TypeNetSite)
};

// Differs in Nom, a short string: one longer than its capacity is the row's
// conversion error (the row is kept).
class TNetSiteAvant11_0_0 : public TNetXiKSAncien<TNetSiteAvant11_0_0, TNetSite, TypeNetSiteAvant11_0_0> {
  KS_NET_ANCIEN(TNetSiteAvant11_0_0, TNetSite, TypeNetSiteAvant11_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("Nom")}; }
  void ApresLectureArticle(const TypeNetSiteAvant11_0_0& AAncien, const TypeNetSite&, TypeSite& ARecord,
                    Ptr<IResultat>& AErreur);
};

class TGestionnaireArticlesInitiauxSite : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxSite, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetTrajetSite : public TNetXiKSColonnes<TNetTrajetSite, TypeTrajetSite, TypeNetTrajetSite> {
  KS_NET_COLONNES(TNetTrajetSite, TypeTrajetSite, TypeNetTrajetSite)
};

class TGestionnaireArticlesInitiauxTrajetSite : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxTrajetSite, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetLieu : public TNetXiKSColonnes<TNetLieu, TypeLieu, TypeNetLieu> {
  KS_NET_COLONNES(TNetLieu, TypeLieu, TypeNetLieu)
};

// --- display panels (no SQL export) -------------------------------------------------------------

class TNetPanneauLumineux : public TNetXiKSColonnes<TNetPanneauLumineux, TypePanneauLumineux, TypeNetPanneauLumineux> {
  KS_NET_COLONNES(TNetPanneauLumineux, TypePanneauLumineux, TypeNetPanneauLumineux)
};

class TNetInfoAfficheePanneauLumineux : public TNetXiKSColonnes<TNetInfoAfficheePanneauLumineux, TypeInfoAfficheePanneauLumineux, TypeNetInfoAfficheePanneauLumineux> {
  KS_NET_COLONNES(TNetInfoAfficheePanneauLumineux, TypeInfoAfficheePanneauLumineux, TypeNetInfoAfficheePanneauLumineux)
};

class TNetPanneauLumineuxRessource : public TNetXiKSColonnes<TNetPanneauLumineuxRessource, TypeRelationPanneauLumineuxRessource, TypeNetRelationPanneauLumineuxRessource> {
  KS_NET_COLONNES(TNetPanneauLumineuxRessource, TypeRelationPanneauLumineuxRessource, TypeNetRelationPanneauLumineuxRessource)
};

}  // namespace ks
