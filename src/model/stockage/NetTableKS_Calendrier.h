// The stored calendars and what says when resources work and who may touch
// them: the calendars ("CALENDRIER") and their periods ("PERIODE", in files
// from 11.0.0.0), the public holidays ("JOURFERIE"), the wishes and
// unavailabilities of resources ("DISPONIBILITERESSOURCE") and the
// protections of resources ("PROTECTIONRESSOURCE").
//
//  - CALENDRIER: below 11.0.0 a calendar held its five periods (week sets and
//    labels) in its own record: TypeNetCalendrierAvant11_0_0, read only; its
//    reader hands them to TActionPLACreationTablePeriode, which creates the
//    periods through the periods' service once the calendar row is in. A
//    creation refused is tried again under the next name of TNomCopie
//    ("<label> (1)", "<label> (2)"... cut to 14 characters) and abandoned,
//    with an error in the reading report, once its tries are spent.
//    Initial rows: a default calendar "Défaut" whenever none is marked so,
//    whatever the reading flag.
//  - PERIODE, JOURFERIE: one layout, fields copied.
//  - DISPONIBILITERESSOURCE: while the base is opened with another time
//    grid, the places are converted; a span the new grid cannot hold drops
//    the row ("Indispo hors grille").
//  - PROTECTIONRESSOURCE: the holder is stored as TypeNetAdministre (its
//    genre byte, then the copy's Ident: 5 bytes), converted by the
//    administered-party conversion of the users' queries.
//
// References, reading / writing: the owner of a calendar and the calendar
// of a period optional / optional; the resource of an availability or a
// protection required / required.
//
// SQL: "KAL_CALENDRIER", "KAL_PERIODE", "KAL_JOURFERIE",
// "KAL_DISPONIBILITERESSOURCE", "KAL_PROTECTIONRESSOURCE".
//
// Threads: the main thread.
#pragma once

#include <array>

#include "model/stockage/EnregistrementsPartages.h"
#include "model/stockage/InstanciateursTablesKS.h"
#include "model/stockage/NetXiKS.h"
#include "model/tables/TableKS_Calendrier.h"
#include "model/tables/TableKS_DisponibiliteRessource.h"
#include "model/tables/TableKS_JourFerie.h"
#include "model/tables/TableKS_Periode.h"
#include "model/tables/TableKS_ProtectionRessource.h"

namespace ks {

struct TypeNetCalendrier {
  uint32_t Ident = 0;
  QString Libelle;
  Boolean EstParDefaut;
  uint32_t IdentProprio = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCalendrier)

// Files below 11.0.0: the five periods inside the calendar.
struct TypeNetCalendrierAvant11_0_0 {
  uint32_t Ident = 0;
  QString Libelle;
  TypeDomaine Calendrier[5];  // the week sets of periods 1 to 5
  QString LibPeriodes[5];     // their labels
  Boolean EstParDefaut;
  uint32_t IdentProprio = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetCalendrierAvant11_0_0)

struct TypeNetPeriode {
  uint32_t Ident = 0;
  QString Libelle;
  uint32_t IdentCalendrier = 0;
  TypeDomaine Domaine;
  uint32_t Ordre = 0;
  TColor Couleur = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetPeriode)

struct TypeNetJourFerie {
  uint32_t Ident = 0;
  TDateTime DateDebut = 0;
  TDateTime DateFin = 0;
};
KS_TYPE_RECORD_DECLAREE(TypeNetJourFerie)

// The availability (TypeNetDisponibilite, IdentArticle the resource's Ident) and the holder of a
// protection (TypeNetAdministre): EnregistrementsPartages.h.

struct TypeNetProtectionRessource {
  uint32_t Ident = 0;
  TypeGenreRessource GenreRessource = TypeGenreRessource::Professeur;
  uint32_t IdentRessource = 0;
  TypeNetAdministre NetAdministre;
};
KS_TYPE_RECORD_DECLAREE(TypeNetProtectionRessource)

class TNetCalendrier : public TNetXiKSColonnes<TNetCalendrier, TypeCalendrier, TypeNetCalendrier> {
  KS_NET_COLONNES(TNetCalendrier, TypeCalendrier, TypeNetCalendrier)
};

// The periods of an older calendar, created once the calendar row is in.
class TActionPLACreationTablePeriode : public TActionPostLectureArticleKS {
  KS_CLASSE_DECLAREE(TActionPLACreationTablePeriode, TActionPostLectureArticleKS)
 public:
  using TActionPostLectureArticleKS::TActionPostLectureArticleKS;
  // Keeps the calendar's stored Ident, week sets and labels; activates the action.
  void SetInfos(uint32_t AIdentCalendrier, const TypeDomaine (&ADomaines)[5], const QString (&ALibelles)[5]);
  // Creates through the periods' service each period whose week set is not
  // empty, in order, then gives it its colour. A period whose creation is
  // still refused after the tries of TNomCopie (or with no service) is
  // reported in AErreur; the other periods are still created.
  void Executer(uint32_t ANumero, Ptr<IResultat>& AErreur) override;
  // The colour of period AIndice (1 to 5).
  static TColor CouleurPeriode(int32_t AIndice);

 private:
  uint32_t FIdentCalendrier = 0;
  std::array<TypeDomaine, 5> FDomaines{};
  std::array<QString, 5> FLibelles{};
};

// Differs in its five periods (week sets and labels), handed to the action
// that creates them once the calendar row is in.
class TNetCalendrierAvant11_0_0 : public TNetXiKSAncien<TNetCalendrierAvant11_0_0, TNetCalendrier, TypeNetCalendrierAvant11_0_0> {
  KS_NET_ANCIEN(TNetCalendrierAvant11_0_0, TNetCalendrier, TypeNetCalendrierAvant11_0_0)
  static QStringList ChampsDifferents() { return {QStringLiteral("Calendrier"), QStringLiteral("LibPeriodes")}; }
  void ApresLectureArticle(const TypeNetCalendrierAvant11_0_0& AAncien, const TypeNetCalendrier&, TypeCalendrier&,
                    Ptr<IResultat>&);
  // The action the periods are handed to (nil: not attached, nothing handed).
  TActionPLACreationTablePeriode* ActionPeriodes = nullptr;
};

// The default calendar, made whenever the table holds none (second step,
// whatever the flag); a refused creation leaves the base without one.
class TGestionnaireArticlesInitiauxCalendrier : public TGestionnaireArticlesInitiauxKS {
  KS_CLASSE_DECLAREE(TGestionnaireArticlesInitiauxCalendrier, TGestionnaireArticlesInitiauxKS)
 public:
  using TGestionnaireArticlesInitiauxKS::TGestionnaireArticlesInitiauxKS;
  void CreerArticlesInitiaux(bool AFlag) override;
};

class TNetPeriode : public TNetXiKSColonnes<TNetPeriode, TypePeriode, TypeNetPeriode> {
  KS_NET_COLONNES(TNetPeriode, TypePeriode, TypeNetPeriode)
};

class TNetJourFerie : public TNetXiKSColonnes<TNetJourFerie, TypeJourFerie, TypeNetJourFerie> {
  KS_NET_COLONNES(TNetJourFerie, TypeJourFerie, TypeNetJourFerie)
};

class TNetDisponibiliteRessource : public TNetXiKSColonnes<TNetDisponibiliteRessource, TypeDisponibiliteRessource, TypeNetDisponibilite> {
  KS_NET_COLONNES(TNetDisponibiliteRessource, TypeDisponibiliteRessource, TypeNetDisponibilite)
  // Under a grid conversion, an interval that no longer fits abandons the row ("Indispo hors grille").
  void ApresLectureArticle(const TypeNetDisponibilite& AEnregistrement, TypeDisponibiliteRessource& ARecord,
                    Ptr<IResultat>& AErreur);
};

class TNetProtectionRessource : public TNetXiKSColonnes<TNetProtectionRessource, TypeProtectionRessource, TypeNetProtectionRessource> {
  KS_NET_COLONNES(TNetProtectionRessource, TypeProtectionRessource, TypeNetProtectionRessource)
};

}  // namespace ks
