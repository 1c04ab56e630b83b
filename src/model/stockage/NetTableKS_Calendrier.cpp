/*
 * Maps calendars, periods, public holidays, availabilities and resource protections between their
 * stored records, their rows in memory and their SQL tables. For each table a static column list
 * pairs the stored field with the row's field, its reference rule and its SQL column, and an
 * instanciator creates the matching descriptor. Calendars stored before 11.0.0 carry their periods
 * inside the row: the descriptor hands them to a post-reading action, which creates real periods
 * through the period service. Availabilities are also adjusted, or dropped, when a grid conversion
 * is registered for the base.
 */
#include "model/stockage/NetTableKS_Calendrier.h"

#include "core/objects/ChainesRessources.h"
#include "database/donnees/NetDonnee.h"
#include "database/resultats/ResultatsNetBase.h"
#include "model/base/BaseXiKS.h"
#include "model/interfaces/ServiceKS_Calendrier.h"
#include "model/interfaces/ServiceKS_Periode.h"
#include "model/requetes/RequetesKS.h"
#include "model/requetes/RequetesPersonnes.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/ConversionGrilleHoraire.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/stockage/SupDuplication.h"
#include "model/tables/TableKS_CopieGroupeUtilisateur.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ressource.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetCalendrier, Ident, Libelle, EstParDefaut, IdentProprio)
KS_TYPE_RECORD_DEFINIE(TypeNetCalendrierAvant11_0_0, Ident, Libelle, Calendrier, LibPeriodes, EstParDefaut, IdentProprio)
KS_TYPE_RECORD_DEFINIE(TypeNetPeriode, Ident, Libelle, IdentCalendrier, Domaine, Ordre, Couleur)
KS_TYPE_RECORD_DEFINIE(TypeNetJourFerie, Ident, DateDebut, DateFin)
KS_TYPE_RECORD_DEFINIE(TypeNetProtectionRessource, Ident, GenreRessource, IdentRessource, NetAdministre)

KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, Defaut, "Défaut")
KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, Periode, "Période")
KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, IndispoHorsGrille, "Indispo hors grille")
KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, PeriodeNonCreee, "La période %s du calendrier n'a pas pu être créée : %s")
KS_CHAINE_RESSOURCE(NetTableKS_Calendrier, ServicePeriodeAbsent, "aucun service des périodes")

namespace net_table_calendrier {

// The longest label of a period.
constexpr int32_t cTailleLibellePeriodeNTC = 14;
// The tries of a period's creation under the names of TNomCopie.
constexpr int32_t cEssaisPeriodeNTC = 100;

}  // namespace net_table_calendrier

using namespace net_table_calendrier;

// --- calendars ---------------------------------------------------------------------------

const auto& TNetCalendrier::Colonnes() {
  using N = TypeNetCalendrier;
  using X = TypeCalendrier;
  using enum TypeRegleReference;
  // Built at the first call and shared by later ones. The owner is optional, so a calendar without
  // one is stored with Ident 0 and raises no error, and its SQL column accepts null.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_CALENDRIER").Index("IX_KAL_CALENDRIER", "LIBELLE"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 30)),
      Copie<&N::EstParDefaut, &X::EstParDefaut>(SqlBooleen("PARDEFAUT")),
      Reference<&N::IdentProprio, &X::Proprietaire, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPROPRIO"),
          Cle("FK_CALENDRIERCOPIEUTILISATEUR", "TXiCopieUtilisateur")));
  return colonnes;
}
// Has to stay below Colonnes: that method returns const auto&, and its type is unknown to the
// compiler until the body has been seen.
template class TNetXiKSColonnes<TNetCalendrier, TypeCalendrier, TypeNetCalendrier>;

// Called with the older record, whose week sets and labels have no field in the current one; they
// would be lost if not passed on here. ActionPeriodes is null when the base is not a TBaseXiKS,
// and the calendar is then read without its periods.
void TNetCalendrierAvant11_0_0::ApresLectureArticle(const TypeNetCalendrierAvant11_0_0& AAncien, const TypeNetCalendrier&,
                                             TypeCalendrier&, Ptr<IResultat>&) {
  if (ActionPeriodes) ActionPeriodes->SetInfos(AAncien.Ident, AAncien.Calendrier, AAncien.LibPeriodes);
}
template class TNetXiKSAncien<TNetCalendrierAvant11_0_0, TNetCalendrier, TypeNetCalendrierAvant11_0_0>;

// --- the periods of an older calendar ---------------------------------------------------------

void TActionPLACreationTablePeriode::SetInfos(uint32_t AIdentCalendrier, const TypeDomaine (&ADomaines)[5],
                                              const QString (&ALibelles)[5]) {
  // Keeps the stored Ident; Executer turns it into a row number. The week sets and labels are
  // copied one by one because they belong to the record being read. There is room for one
  // calendar: a further call replaces the data, so Executer has to run between two calendars.
  FIdentCalendrier = AIdentCalendrier;
  for (std::size_t i = 0; i < 5; ++i) {
    FDomaines[i] = ADomaines[i];
    FLibelles[i] = ALibelles[i];
  }
  // Comes last, so that the action is active only with complete data.
  Activer();
}

// AIndice counts from 1, as in Executer. Position 1 gives 181 + 256 x 243 + 65536 x 181 =
// 11924405, a light green, and an index outside 1 to 5 gives 0.
TColor TActionPLACreationTablePeriode::CouleurPeriode(int32_t AIndice) {
  // (red, green, blue) as red + 256 x green + 65536 x blue.
  static constexpr TColor couleurs[5] = {TColor(181 + 256 * 243 + 65536 * 181), TColor(153 + 256 * 204 + 65536 * 255),
                                         TColor(153 + 256 * 255 + 65536 * 255), TColor(255 + 256 * 255 + 65536 * 204),
                                         TColor(204 + 256 * 153 + 65536 * 255)};
  return AIndice >= 1 && AIndice <= 5 ? couleurs[AIndice - 1] : TColor(0);
}

// Creates one period for each non-empty week set of the remembered calendar. Failures are added to
// AErreur or passed over and never stop the loop, so one refused period does not cost the others.
void TActionPLACreationTablePeriode::Executer(uint32_t, Ptr<IResultat>& AErreur) {
  TBaseXiKS* base = BaseXiKS();
  if (!base) return;
  TXiCalendrier* calendriers = base->XiCalendrier();
  TXiPeriode* periodes = base->XiPeriode();
  // The rule is optional and the result may be 0. Without a calendar row there is nothing to
  // attach periods to, so the method stops there.
  const uint32_t calendrier =
      IdentEnNumero(calendriers, FIdentCalendrier, TypeRegleReference::RR_Optionnelle, AErreur, calendriers);
  if (calendrier == 0 || !periodes) return;
  const Ptr<IServicePeriode> service = GetService<IServicePeriode>(base->ListeProxies());
  for (int32_t i = 1; i <= 5; ++i) {
    const TypeDomaine& domaine = FDomaines[std::size_t(i - 1)];
    // An empty set creates nothing, but i still advances, so the default label and the colour
    // follow the stored position. With set 2 empty, an unnamed third set is called "Période 3" and
    // takes the third colour.
    if (domaine.EstVide()) continue;
    QString libelle = FLibelles[std::size_t(i - 1)];
    if (libelle.isEmpty()) libelle = NetTableKS_Calendrier_RS_Periode() + u' ' + QString::number(i);
    // libelle changes with the retries. The original is kept as the base for the next names and
    // for the error message, so the user sees the name that was in the file.
    const QString origine = libelle;
    // Tested inside the loop rather than before it, so that each period that could not be created
    // is reported under its own name.
    if (!service) {
      AjouterErreurFormat(Nouveau<TErreur>(NetTableKS_Calendrier_RS_ServicePeriodeAbsent()).get(), AErreur,
                          NetTableKS_Calendrier_RS_PeriodeNonCreee(), origine, NetTableKS_Calendrier_RS_ServicePeriodeAbsent());
      continue;
    }
    // Counted again for each period, so the order numbers stay without gaps: if sets 1 and 3 are
    // the only ones filled, they get orders 1 and 2. A refused period uses up no number either.
    const uint32_t ordre = uint32_t(periodes->IdentsParCalendrier(calendrier).size()) + 1;
    TNomCopie noms;
    // The proposed names are held to 14 characters, the width of the SQL label column, and the
    // number of tries to 100.
    noms.Init(origine, QString(), QString(), cTailleLibellePeriodeNTC, cEssaisPeriodeNTC, true);
    uint32_t numero = 0;
    // A refused creation is tried again under the next name; once the tries
    // are spent the period is reported and the next one follows (a creation
    // refused for another reason than its name would otherwise never end).
    for (;;) {
      try {
        // The first try uses the label as stored; a name from TNomCopie is used only after a
        // refusal.
        service->Creer(libelle, calendrier, domaine, ordre, numero);
        break;
      } catch (const Exception& e) {
        // The service may have written to numero before throwing. It is set back to 0 because the
        // test after the loop takes 0 to mean that no period was created.
        numero = 0;
        // Checked before asking for another name, which is what bounds the loop when every
        // creation is refused.
        if (noms.NombreMaximalEssaiAtteint()) {
          const Ptr<IResultat> detail = Nouveau<TErreur>(e.Message());
          AjouterErreurFormat(detail.get(), AErreur, NetTableKS_Calendrier_RS_PeriodeNonCreee(), origine, e.Message());
          break;
        }
        libelle = noms.ProchainNomDestination();
      }
    }
    if (numero == 0) continue;
    try {
      // Creer takes no colour, so it is set in a second step. The index is the stored position i,
      // not the order number, which may be smaller.
      service->ModifierCouleur(numero, CouleurPeriode(i));
    } catch (const Exception&) {
      // The period keeps the colour of a new period.
    }
  }
}

// Creates the default calendar if the base has none. It can be called again without effect once a
// default exists, and it does nothing when the base, the table or the calendar service is absent.
void TGestionnaireArticlesInitiauxCalendrier::CreerArticlesInitiaux(bool) {
  TBaseXiKS* base = BaseXiKS();
  TXiCalendrier* table = base ? base->XiCalendrier() : nullptr;
  if (!table || table->NumeroCalendrierParDefaut() != 0) return;
  try {
    if (const Ptr<IServiceCalendrier> service = GetService<IServiceCalendrier>(base->ListeProxies())) {
      uint32_t numero = 0;
      service->Creer(NetTableKS_Calendrier_RS_Defaut(), 0, true, numero);
    }
  } catch (const Exception&) {
    // The base stays without a default calendar; the next reading tries again.
  }
}

// --- periods -------------------------------------------------------------------------------

const auto& TNetPeriode::Colonnes() {
  using N = TypeNetPeriode;
  using X = TypePeriode;
  using enum TypeRegleReference;
  // The label width, 14, is the value of cTailleLibellePeriodeNTC; the two have to change
  // together, or the names proposed for older periods would no longer suit the column. Both
  // indexes begin with the calendar, because labels and order numbers are looked up within one
  // calendar.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PERIODE")
          .Index("IX_KAL_PERIODELIBELLE", "IDENTCALENDRIER, LIBELLE")
          .Index("IX_KAL_PERIODEORDRE", "IDENTCALENDRIER, ORDRE"),
      Ident<&N::Ident, &X::Ident>(), Copie<&N::Libelle, &X::Libelle>(SqlTexte("LIBELLE", 14)),
      Reference<&N::IdentCalendrier, &X::NumeroCalendrier, &TBaseXiKS::XiCalendrier>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTCALENDRIER"), Cle("FK_PERIODECALENDRIER", "TXiCalendrier")),
      Copie<&N::Domaine, &X::Domaine>(SqlDomaine("DOMAINE")), Copie<&N::Ordre, &X::Ordre>(SqlCardinal("ORDRE", NonNul)),
      Copie<&N::Couleur, &X::Couleur>(SqlCouleur("COULEUR")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetPeriode, TypePeriode, TypeNetPeriode>;

// --- public holidays -------------------------------------------------------------------------

const auto& TNetJourFerie::Colonnes() {
  using N = TypeNetJourFerie;
  using X = TypeJourFerie;
  // Both dates are NOT NULL, and the table refers to no other, so it needs no foreign key.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_JOURFERIE").Index("IX_KAL_JOURFERIE_DATEDEBUT", "DATEDEBUT"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::DateDebut, &X::DateDebut>(SqlDate("DATEDEBUT", NonNul)),
      Copie<&N::DateFin, &X::DateFin>(SqlDate("DATEFIN", NonNul)));
  return colonnes;
}
template class TNetXiKSColonnes<TNetJourFerie, TypeJourFerie, TypeNetJourFerie>;

// --- availabilities ----------------------------------------------------------------------------

const auto& TNetDisponibiliteRessource::Colonnes() {
  using N = TypeNetDisponibilite;
  using X = TypeDisponibiliteRessource;
  using enum TypeRegleReference;
  // The resource is required for both rules, and its column is NOT NULL accordingly. The kind is
  // turned into text for SQL by the function given with its column.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_DISPONIBILITERESSOURCE"), Ident<&N::Ident, &X::Ident>(),
      Reference<&N::IdentArticle, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTARTICLE", NonNul),
          Cle("FK_DISPONIBILITERESSOURCERESS", "TXiRessource")),
      Copie<&N::Genre, &X::Genre>(SqlTexte("GENRE", 50, &GenreDisponibiliteEnChaine)),
      Copie<&N::PlaceDebut, &X::PlaceDebut>(SqlEntier("PLACEDEBUT")),
      Copie<&N::PlaceFin, &X::PlaceFin>(SqlEntier("PLACEFIN")),
      Copie<&N::DomaineDisponibilite, &X::DomaineDisponibilite>(SqlDomaine("DOMAINEDISPONIBILITE")));
  return colonnes;
}

// Runs on each row read. With no conversion registered the row is left as it is; otherwise both
// places are converted in place. A span that does not fit abandons the row, unlike a cancellation,
// which is kept with the non-place.
void TNetDisponibiliteRessource::ApresLectureArticle(const TypeNetDisponibilite&, TypeDisponibiliteRessource& ARecord,
                                              Ptr<IResultat>& AErreur) {
  if (const TGestionConversionGrilleHoraire* conversion = ConversionGrille(BaseXiKS()))
    if (!conversion->ConvertirPlaceDebutEtPlaceFin(ARecord.PlaceDebut, ARecord.PlaceFin))
      // The row is dropped: its span has no place in the new grid.
      AErreur = Nouveau<TErreurAbandonLectureArticle>(NetTableKS_Calendrier_RS_IndispoHorsGrille());
}
template class TNetXiKSColonnes<TNetDisponibiliteRessource, TypeDisponibiliteRessource, TypeNetDisponibilite>;

// --- protections ---------------------------------------------------------------------------------

const auto& TNetProtectionRessource::Colonnes() {
  using N = TypeNetProtectionRessource;
  using X = TypeProtectionRessource;
  using enum TypeRegleReference;
  // The single field NetAdministre feeds one field of the row and three SQL columns: the kind, the
  // user and the group. Separate columns let each Ident have a foreign key to its own table; these
  // two accept null, while the kind does not. The calculated columns name no field of the row,
  // since they exist for SQL alone.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PROTECTIONRESSOURCE"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::GenreRessource, &X::GenreRessource>(
          SqlTexte("GENRERESSOURCE", 25, &IdentifiantEnum<TypeGenreRessource>, NonNul)),
      Reference<&N::IdentRessource, &X::NumeroRessource, &TBaseXiKS::XiRessource>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTRESSOURCE", NonNul),
          Cle("FK_PROTECTIONRESS_RESSOURCE", "TXiRessource")),
      Administre<&N::NetAdministre, &X::Administre>(),
      Calculee<&N::NetAdministre, &GenreAdministreSQL>(SqlTexte("GENREADMINISTRE", 25, NonNul)),
      Calculee<&N::NetAdministre, &IdentUtilisateurSQL>(SqlReference("IDENTUTILISATEUR"),
                                                        Cle("FK_PROTECTIONRESS_USER", "TXiCopieUtilisateur")),
      Calculee<&N::NetAdministre, &IdentGroupeSQL>(SqlReference("IDENTGROUPE"),
                                                   Cle("FK_PROTECTIONRESS_GRPUSER", "TXiCopieGroupeUtilisateur")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetProtectionRessource, TypeProtectionRessource, TypeNetProtectionRessource>;

// --- instanciators -------------------------------------------------------------------------------

TNetXi* TInstanciateurCalendrier::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The descriptor is created whatever the base is. The rest needs a TBaseXiKS, and with another
  // kind of base the descriptor is returned as it is.
  TNetXi* descripteur = InstancierTableKS<TInstanciateurCalendrier, TNetCalendrier>(ANetBase, ALigne);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiCalendrier::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxCalendrier>(base).get());
  // Succeeds only for the layout before 11.0.0; the current one stores no periods in the calendar
  // and needs no action.
  if (auto* ancien = dynamic_cast<TNetCalendrierAvant11_0_0*>(descripteur)) {
    auto action = std::make_unique<TActionPLACreationTablePeriode>(base);
    // The plain pointer is taken before the move, which leaves action empty. The descriptor then
    // owns the action and also uses it through this pointer, so the action must not be removed
    // while rows are still being read.
    ancien->ActionPeriodes = action.get();
    descripteur->AjouterActionPostLecture(std::move(action));
  }
  return descripteur;
}

// Periods stored in their own table need no action after reading, so choosing the descriptor is
// enough.
TNetXi* TInstanciateurPeriode::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurPeriode, TNetPeriode>(ANetBase, ALigne);
}

TNetXi* TInstanciateurJourFerie::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurJourFerie, TNetJourFerie>(ANetBase, ALigne);
}

// Nothing about the grid is set up here: the conversion is looked up for each row in
// ApresLectureArticle, so it may be registered after the descriptor has been created.
TNetXi* TInstanciateurDisponibiliteRessource::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurDisponibiliteRessource, TNetDisponibiliteRessource>(ANetBase, ALigne);
}

TNetXi* TInstanciateurProtectionRessource::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurProtectionRessource, TNetProtectionRessource>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TActionPLACreationTablePeriode)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxCalendrier)

}  // namespace ks
