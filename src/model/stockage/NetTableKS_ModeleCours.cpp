/*
 * Describes how course typologies, course models, model protections and model/sub-family links are
 * stored, and how data saved in earlier layouts is brought to the current one. For these tables a
 * column description pairs fields of the stored record with fields of the memory record and with
 * SQL columns, and an instanciator hands out the matching descriptor. Older model records are
 * completed row by row. Older typologies need more: duration and compulsory attendance used to sit
 * on the typology, so they are noted while typologies are read and applied once the models are
 * loaded. A separate handler creates the starting typologies and sets the default one.
 */
#include "model/stockage/NetTableKS_ModeleCours.h"

#include <algorithm>

#include "model/base/BaseXiKS.h"
#include "model/conteneurs/TextesEnum.h"
#include "model/interfaces/ServiceKS_ModeleCours.h"
#include "model/interfaces/ServiceKS_TypologieCours.h"
#include "model/stockage/ColonnesStockees.h"
#include "model/stockage/InstanciateurTableKS.h"
#include "model/stockage/NetTableKS_Cours.h"
#include "model/stockage/ReferencesStockees.h"
#include "model/stockage/ServicesStockage.h"
#include "model/tables/TableKS_CopieUtilisateur.h"
#include "model/tables/TableKS_Ponderation.h"
#include "model/tables/TableKS_Site.h"
#include "model/tables/TableKS_SousFamille.h"

namespace ks {

// The descriptions of the records the header declares.
KS_TYPE_RECORD_DEFINIE(TypeNetTypologieCours, Ident, Couleur, Nom)
KS_TYPE_RECORD_DEFINIE(TypeNetTypologieCoursAvant12_0_0, Ident, Couleur, Nom, Duree, AppelObligatoire)
KS_TYPE_RECORD_DEFINIE(TypeNetEnsembleInteger, FCount, FItems)
KS_TYPE_RECORD_DEFINIE(TypeNetModeleCours, Ident, Nom, IdentProprietaireModele, CoursMobile, Fractionnement, Duree,
               IdentTypologie, IdentPonderationAvantApport, IdentPonderationApresApport, IdentSite, Effectif, Memo,
               ProtectionCours, AccesLimiteUtilProfil, RespectDesPauses, PresenceObligatoire, StatutExportationVelmara,
               IndispoParDefaut, VoeuParDefaut)
KS_TYPE_RECORD_DEFINIE(TypeNetModeleCoursAvant12_0_0, Ident, Nom, IdentProprietaireModele, CoursMobile, Fractionnement,
               IdentTypologie, IdentPonderation, IdentSite, Effectif, Memo, ProtectionCours, AccesLimiteUtilProfil,
               RespectDesPauses, PresenceObligatoire, StatutExportationVelmara, IndispoParDefaut, VoeuParDefaut)
KS_TYPE_RECORD_DEFINIE(TypeNetModeleCoursAvant11_0_0, Ident, Nom, IdentProprietaireModele, CoursMobile, Fractionnement,
               IdentTypologie, IdentPonderation, IdentSite, Effectif, Memo, ProtectionCours, AccesLimiteUtilProfil,
               RespectDesPauses, PresenceObligatoire, StatutExportationVelmara, IndispoParDefaut, VoeuParDefaut)
KS_TYPE_RECORD_DEFINIE(TypeNetModeleCoursAvant10_0_0, Ident, Nom, IdentProprietaireModele, CoursMobile, Fractionnement,
               IdentTypologie, IdentPonderation, IdentSite, Effectif, Memo, ProtectionCours, AccesLimiteUtilProfil)
KS_TYPE_RECORD_DEFINIE(TypeNetProtectionModeleCours, Ident, IdentModeleCours, NetAdministre)
KS_TYPE_RECORD_DEFINIE(TypeNetRelationModeleCoursFamille, Ident, IdentModeleCours, IdentSousFamille)

KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, Modele, "Modèle")
KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, TypologieCours, "Cours")
KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, TypologieTD, "TD")
KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, TypologieTP, "TP")
KS_CHAINE_RESSOURCE(NetTableKS_ModeleCours, TypologieOption, "Option")

namespace {

// Finds the shared converter under the name that TInstanciateurTypologieCours registers it with.
// The result is null when the descriptor has no dictionary or when the entry is of another type,
// so callers must test it.
TReportDureeEtPresenceObligDeTypologieSurModeleCours* ConvertisseurNMC(const TNetXi& ADescripteur) {
  TDictionnaireConvertisseurs* convertisseurs = ADescripteur.Convertisseurs();
  return convertisseurs ? dynamic_cast<TReportDureeEtPresenceObligDeTypologieSurModeleCours*>(
                              convertisseurs->Get(TReportDureeEtPresenceObligDeTypologieSurModeleCours::Nom()))
                        : nullptr;
}

}  // namespace

// --- typologies ------------------------------------------------------------------------

const auto& TNetTypologieCours::Colonnes() {
  using N = TypeNetTypologieCours;
  using X = TypeTypologieCours;
  // The description is a function-local static: it is built on the first call and the same object
  // is returned afterwards, which is why handing back a reference is valid. Entries are tied to
  // fields by member pointers, so renaming a field in either record breaks the build here instead
  // of shifting data silently.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_TYPOLOGIECOURS").Index("IX_KAL_TYPOLOGIECOURS", "NOM"), Ident<&N::Ident, &X::Ident>(),
      Copie<&N::Couleur, &X::Couleur>(SqlCouleur("COULEUR")), Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 13, NonNul)));
  return colonnes;
}
// This instantiation has to stay below Colonnes(): the function's return type is deduced, so it
// can't be used before its body has been seen.
template class TNetXiKSColonnes<TNetTypologieCours, TypeTypologieCours, TypeNetTypologieCours>;

// Duree and AppelObligatoire have no field in the current typology record, so this is the point
// where they are saved from being lost. They are noted under the stored Ident, the key
// TraiterPostTable uses later to find them. Without a converter the row is still read and the two
// values are simply not kept.
void TNetTypologieCoursAvant12_0_0::ApresLectureArticle(const TypeNetTypologieCoursAvant12_0_0& AAncien,
                                                        const TypeNetTypologieCours&, TypeTypologieCours&,
                                                        Ptr<IResultat>&) {
  if (TReportDureeEtPresenceObligDeTypologieSurModeleCours* report = ConvertisseurNMC(*this))
    report->Noter(AAncien.Ident, AAncien.Duree, AAncien.AppelObligatoire);
}
template class TNetXiKSAncien<TNetTypologieCoursAvant12_0_0, TNetTypologieCours, TypeNetTypologieCoursAvant12_0_0>;

// Second half of the move begun in ApresLectureArticle. It needs both tables filled: models point
// to typologies by table number, while the noted values are keyed by stored Ident, so each lookup
// goes from model to typology number, then to Ident, then to the value.
void TReportDureeEtPresenceObligDeTypologieSurModeleCours::TraiterPostTable(const TClass*, Ptr<IResultat>& AErreur) {
  TXiModeleCours* modeles = FBase ? FBase->XiModeleCours() : nullptr;
  TXiTypologieCours* typologies = FBase ? FBase->XiTypologieCours() : nullptr;
  const Ptr<IServiceModeleCours> service =
      FBase ? GetService<IServiceModeleCours>(FBase->ListeProxies()) : Ptr<IServiceModeleCours>();
  // With no base, the three pointers are null and nothing is changed; the same holds if one table
  // or the service can't be obtained. No error is reported in that case.
  if (!modeles || !typologies || !service) return;
  // Runs one action and turns an Exception into an entry in AErreur, so a refused change to one
  // model doesn't stop the following ones. Exceptions of other types still leave the method.
  const auto essayer = [&AErreur](auto AAction) {
    try {
      AAction();
    } catch (const Exception& e) {
      AjouterErreurStockee(AErreur, Nouveau<TErreur>(e.Message()).get());
    }
  };
  // 1. Each model gets the duration its typology carried (its presence stays as read).
  for (uint32_t modele : modeles->Numeros()) {
    const uint32_t typologie = modeles->Lire(modele).NumeroTypologie;
    // A model may carry a typology number with no row behind it; the test keeps Lire from being
    // called on such a number.
    if (!typologies->ArticleExiste(typologie)) continue;
    // The find is compared with the end so that "no duration noted" stays distinct from a noted
    // duration of zero. In the first case the model's duration is left alone.
    const auto duree = FDurees.constFind(typologies->Lire(typologie).Ident);
    if (duree != FDurees.constEnd()) essayer([&] { service->ModifierDuree(modele, duree.value()); });
  }
  // 2. Each typology no model uses gets a model of its own, in table order.
  for (uint32_t typologie : typologies->Numeros()) {
    // Zero means that no model uses this typology. Models created earlier in this loop are
    // attached to their own typology, so they don't hide a later unused one.
    if (modeles->PremierModeleDeTypologie(typologie) != 0) continue;
    const uint32_t ident = typologies->Lire(typologie).Ident;
    // Creation and the settings that follow share one try: if Creer throws, the later calls are
    // skipped and never run on number 0. If a later call throws, the error is recorded and nothing
    // here removes the model already created.
    essayer([&] {
      // Takes the first free numbered name, starting again at 1 for each typology so that gaps are
      // filled. With "Modèle1" and "Modèle3" present, n goes from 1 to 2 and stops, giving
      // "Modèle2".
      int32_t n = 1;
      while (modeles->NumeroParNom(NetTableKS_ModeleCours_RS_Modele() + QString::number(n)) != 0) ++n;
      uint32_t modele = 0;
      service->Creer(NetTableKS_ModeleCours_RS_Modele() + QString::number(n), modele);
      // The typology is set before the duration and the attendance, so the new model is already
      // attached when the noted values are written to it.
      service->ModifierTypologieCours(modele, typologie);
      const auto duree = FDurees.constFind(ident);
      if (duree != FDurees.constEnd()) service->ModifierDuree(modele, duree.value());
      // Only aotcOui changes the new model; for other values the attendance stays as Creer left
      // it.
      if (FAppels.value(ident) == TypeAppelObligTypologieCoursAvant12_0_0::aotcOui)
        service->ModifierPresenceObligatoire(modele, true);
    });
  }
}

// Looks for the typology named NomAucun() and makes it the table's default. It is created only
// when absent and when AFlag is false, so a second call finds the existing row and doesn't add
// another. With AFlag true the method only looks it up.
void TGestionnaireArticlesInitiauxTypologieCours::CreerArticlesInitiaux(bool AFlag) {
  TXiTypologieCours* table = BaseXiKS() ? BaseXiKS()->XiTypologieCours() : nullptr;
  if (!table) return;
  uint32_t numero = table->NumeroParNom(TXiTypologieCours::NomAucun());
  if (numero == 0 && !AFlag) {
    if (const Ptr<IServiceTypologieCours> service = GetService<IServiceTypologieCours>(BaseXiKS()->ListeProxies())) {
      try {
        // Creer gives the new row's number back through numero. The reset to 0 in the catch
        // ensures that a failed creation can't leave a number behind to become the default.
        service->Creer(TXiTypologieCours::NomAucun(), numero);
      } catch (const Exception&) {
        // No default typology: the courses keep theirs.
        numero = 0;
      }
    }
  }
  // Reached on success and on failure alike, so a default set earlier is replaced by 0 when the
  // typology is neither found nor created.
  table->SetNumeroTypologieParDefaut(numero);
}

// Adds the four ordinary typologies, but only when ANombreAvant is 0. The test is on the argument,
// not on the table's present content, so rows already in the table at this moment don't prevent
// the additions.
void TGestionnaireArticlesInitiauxTypologieCours::ApresArticlesInitiaux(int32_t ANombreAvant) {
  TXiTypologieCours* table = BaseXiKS() ? BaseXiKS()->XiTypologieCours() : nullptr;
  if (ANombreAvant != 0 || !table) return;
  const Ptr<IServiceTypologieCours> service = GetService<IServiceTypologieCours>(BaseXiKS()->ListeProxies());
  if (!service) return;
  for (const QString& nom : {NetTableKS_ModeleCours_RS_TypologieCours(), NetTableKS_ModeleCours_RS_TypologieTD(),
                             NetTableKS_ModeleCours_RS_TypologieTP(), NetTableKS_ModeleCours_RS_TypologieOption()}) {
    // A name already in the table is skipped. This also covers two labels with the same text: once
    // the first has its row, the second finds it and adds nothing.
    if (table->NumeroParNom(nom) != 0) continue;
    // Creer needs a variable to write the new number into; the value isn't used afterwards.
    uint32_t numero = 0;
    try {
      service->Creer(nom, numero);
    } catch (const Exception&) {
      // A refused typology is left out; the next one follows.
    }
  }
}

// --- course models ---------------------------------------------------------------------

TIntegerDynArray EnsembleIntegerEnTableau(const TypeNetEnsembleInteger& AEnsemble) {
  // The old set keeps its count apart from its items, and only the first FCount items belong to
  // it. The count is held between 0 and the real size so the copy can't run past the items: a
  // count of 2 with 8 items gives the first 2, a count of 5 with 3 items gives 3, and a negative
  // count gives an empty array. The comparison is done in int64_t so that the unsigned size
  // doesn't distort it.
  const auto nombre = std::clamp<int64_t>(AEnsemble.FCount, 0, int64_t(AEnsemble.FItems.size()));
  return TIntegerDynArray(AEnsemble.FItems.begin(), AEnsemble.FItems.begin() + nombre);
}

const auto& TNetModeleCours::Colonnes() {
  using N = TypeNetModeleCours;
  using X = TypeModeleCours;
  using enum TypeRegleReference;
  // The SQL column list is written out by hand and doesn't follow the order of the entries: DUREE
  // is the third entry but the last name in the list. Some SQL names also differ from the field
  // names, such as INDISPOSPARDEFAUT for IndispoParDefaut, so they can't be derived from them.
  // References pair a stored Ident with a table number through the table given as third argument.
  // Typology and both weightings are compulsory and their columns refuse null; owner and site are
  // optional and theirs accept it.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_MODELECOURS")
          .Colonnes("IDENT, NOM, IDENTPROPRIETAIREMODELE, COURSMOBILE, FRACTIONNEMENT, IDENTTYPOLOGIE, "
                    "IDENTPONDERATIONAVANTAPPORT, IDENTPONDERATIONAPRESAPPORT, IDENTSITE, EFFECTIF, MEMO, "
                    "PROTECTIONCOURS, ACCESLIMITEUTILPROFIL, RESPECTDESPAUSES, PRESENCEOBLIGATOIRE, "
                    "STATUSEXPORTATIONVELMARA, INDISPOSPARDEFAUT, VOEUPARDEFAUT, DUREE")
          .Cles("FK_MODELECOURSPONDAVANTAPPORT, FK_MODELECOURSPONDAPRESAPPORT, FK_MODELECOURSTYPOLOGIE, "
                "FK_MODELECOURSSITE, FK_MODELECOURSCOPIEUTILISATEUR"),
      Ident<&N::Ident, &X::Ident>(), Copie<&N::Nom, &X::Nom>(SqlTexte("NOM", 255)),
      Copie<&N::Duree, &X::Duree>(SqlEntier("DUREE")),
      Reference<&N::IdentProprietaireModele, &X::ProprietaireModele, &TBaseXiKS::XiCopieUtilisateur>(
          RR_Optionnelle, RR_Optionnelle, SqlReference("IDENTPROPRIETAIREMODELE"),
          Cle("FK_MODELECOURSCOPIEUTILISATEUR", "TXiCopieUtilisateur")),
      Copie<&N::CoursMobile, &X::CoursMobile>(SqlBooleen("COURSMOBILE")),
      Copie<&N::Fractionnement, &X::Fractionnement>(SqlTexte("FRACTIONNEMENT", 50, &GenreFractionnementEnChaine)),
      Reference<&N::IdentTypologie, &X::NumeroTypologie, &TBaseXiKS::XiTypologieCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTTYPOLOGIE", NonNul),
          Cle("FK_MODELECOURSTYPOLOGIE", "TXiTypologieCours")),
      Reference<&N::IdentPonderationAvantApport, &X::NumeroPonderationAvantApport, &TBaseXiKS::XiPonderation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPONDERATIONAVANTAPPORT", NonNul),
          Cle("FK_MODELECOURSPONDAVANTAPPORT", "TXiPonderation")),
      Reference<&N::IdentPonderationApresApport, &X::NumeroPonderationApresApport, &TBaseXiKS::XiPonderation>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTPONDERATIONAPRESAPPORT", NonNul),
          Cle("FK_MODELECOURSPONDAPRESAPPORT", "TXiPonderation")),
      Reference<&N::IdentSite, &X::NumeroSite, &TBaseXiKS::XiSite>(RR_Optionnelle, RR_Optionnelle,
                                                                   SqlReference("IDENTSITE"), Cle("FK_MODELECOURSSITE", "TXiSite")),
      Copie<&N::Effectif, &X::Effectif>(SqlCardinal("EFFECTIF")), Copie<&N::Memo, &X::Memo>(SqlTexte("MEMO", 255)),
      Copie<&N::ProtectionCours, &X::ProtectionCours>(
          SqlTexte("PROTECTIONCOURS", 50, &IdentifiantEnum<TypeProtectionAcces>)),
      Copie<&N::AccesLimiteUtilProfil, &X::AccesLimiteUtilProfil>(SqlBooleen("ACCESLIMITEUTILPROFIL")),
      Copie<&N::RespectDesPauses, &X::RespectDesPauses>(SqlBooleen("RESPECTDESPAUSES")),
      Copie<&N::PresenceObligatoire, &X::PresenceObligatoire>(SqlBooleen("PRESENCEOBLIGATOIRE")),
      Copie<&N::StatutExportationVelmara, &X::StatutExportationVelmara>(
          SqlTexte("STATUSEXPORTATIONVELMARA", 50, &net_table_cours::StatusExportationNTC)),
      Copie<&N::IndispoParDefaut, &X::IndispoParDefaut>(SqlEntiers("INDISPOSPARDEFAUT")),
      Copie<&N::VoeuParDefaut, &X::VoeuParDefaut>(SqlEntiers("VOEUPARDEFAUT")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetModeleCours, TypeModeleCours, TypeNetModeleCours>;

// Names the current fields that the old record can't supply under the same name. Completer fills
// the two weightings; Duree isn't set there, because it comes from the typology through
// TraiterPostTable.
QStringList TNetModeleCoursAvant12_0_0::ChampsCompletes() {
  return {QStringLiteral("IdentPonderationAvantApport"), QStringLiteral("IdentPonderationApresApport"),
          QStringLiteral("Duree")};
}

// Called with the old record and the current one it feeds. The three older model layouts each
// convert straight to TypeNetModeleCours and not through one another, so a change to the current
// record concerns all three Completer methods.
void TNetModeleCoursAvant12_0_0::Completer(const TypeNetModeleCoursAvant12_0_0& AAncien, TypeNetModeleCours& ACourant,
                                           Ptr<IResultat>&) {
  // The single old weighting becomes both the one before and the one after apportionment: an old
  // IdentPonderation of 7 gives 7 in both fields. Both references are compulsory, so filling just
  // one would leave the other without its row.
  ACourant.IdentPonderationAvantApport = ACourant.IdentPonderationApresApport = AAncien.IdentPonderation;
}
template class TNetXiKSAncien<TNetModeleCoursAvant12_0_0, TNetModeleCours, TypeNetModeleCoursAvant12_0_0>;

QStringList TNetModeleCoursAvant11_0_0::ChampsDifferents() {
  return {QStringLiteral("IdentPonderation"), QStringLiteral("RespectDesPauses"), QStringLiteral("PresenceObligatoire"),
          QStringLiteral("StatutExportationVelmara"), QStringLiteral("IndispoParDefaut"),
          QStringLiteral("VoeuParDefaut")};
}

QStringList TNetModeleCoursAvant11_0_0::ChampsCompletes() {
  return {QStringLiteral("IdentPonderationAvantApport"), QStringLiteral("IdentPonderationApresApport"),
          QStringLiteral("Duree"),
          QStringLiteral("RespectDesPauses"),
          QStringLiteral("PresenceObligatoire"),
          QStringLiteral("StatutExportationVelmara"),
          QStringLiteral("IndispoParDefaut"),
          QStringLiteral("VoeuParDefaut")};
}

void TNetModeleCoursAvant11_0_0::Completer(const TypeNetModeleCoursAvant11_0_0& AAncien, TypeNetModeleCours& ACourant,
                                           Ptr<IResultat>&) {
  ACourant.IdentPonderationAvantApport = ACourant.IdentPonderationApresApport = AAncien.IdentPonderation;
  // In this layout the two sets are stored as a count plus items, while the current record holds
  // plain arrays. The names are the same but the types aren't, hence the explicit conversion.
  ACourant.IndispoParDefaut = EnsembleIntegerEnTableau(AAncien.IndispoParDefaut);
  ACourant.VoeuParDefaut = EnsembleIntegerEnTableau(AAncien.VoeuParDefaut);
}
template class TNetXiKSAncien<TNetModeleCoursAvant11_0_0, TNetModeleCours, TypeNetModeleCoursAvant11_0_0>;

// The old record ends at AccesLimiteUtilProfil, so the last five fields named here have no earlier
// value at all. Completer doesn't touch them, and they keep what ACourant already holds.
QStringList TNetModeleCoursAvant10_0_0::ChampsCompletes() {
  return {QStringLiteral("IdentPonderationAvantApport"), QStringLiteral("IdentPonderationApresApport"),
          QStringLiteral("Duree"),
          QStringLiteral("RespectDesPauses"),
          QStringLiteral("PresenceObligatoire"),
          QStringLiteral("StatutExportationVelmara"),
          QStringLiteral("IndispoParDefaut"),
          QStringLiteral("VoeuParDefaut")};
}

void TNetModeleCoursAvant10_0_0::Completer(const TypeNetModeleCoursAvant10_0_0& AAncien, TypeNetModeleCours& ACourant,
                                           Ptr<IResultat>&) {
  // As in the later layouts, one weighting feeds both fields; here it is the only value that has
  // to be carried over by hand.
  ACourant.IdentPonderationAvantApport = ACourant.IdentPonderationApresApport = AAncien.IdentPonderation;
}
template class TNetXiKSAncien<TNetModeleCoursAvant10_0_0, TNetModeleCours, TypeNetModeleCoursAvant10_0_0>;

// --- protections -----------------------------------------------------------------------

const auto& TNetProtectionModeleCours::Colonnes() {
  using N = TypeNetProtectionModeleCours;
  using X = TypeProtectionModeleCours;
  using enum TypeRegleReference;
  // One stored field, NetAdministre, feeds three SQL columns: the kind, the user's ident and the
  // group's ident. The kind column refuses null while the two ident columns accept it, and each
  // ident has its own foreign key. The Administre entry is the one that links the field to memory;
  // the Calculee entries name no memory field and only derive SQL values.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_PROTECTIONMODELECOURS"), Ident<&N::Ident, &X::Ident>("PK_KAL_PROTECTIONMODCRS"),
      Reference<&N::IdentModeleCours, &X::NumeroModeleCours, &TBaseXiKS::XiModeleCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMODELECRS", NonNul),
          Cle("FK_PROTECTIONMODCRS_COURS", "TXiModeleCours")),
      Administre<&N::NetAdministre, &X::Administre>(),
      Calculee<&N::NetAdministre, &GenreAdministreSQL>(SqlTexte("GENREADMINISTRE", 25, NonNul)),
      Calculee<&N::NetAdministre, &IdentUtilisateurSQL>(SqlReference("IDENTUTILISATEUR"),
                                                        Cle("FK_PROTECTIONMODCRS_USER", "TXiCopieUtilisateur")),
      Calculee<&N::NetAdministre, &IdentGroupeSQL>(SqlReference("IDENTGROUPE"),
                                                   Cle("FK_PROTECTIONMODCRS_GRPUSER", "TXiCopieGroupeUtilisateur")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetProtectionModeleCours, TypeProtectionModeleCours, TypeNetProtectionModeleCours>;

// --- sub-families ----------------------------------------------------------------------

const auto& TNetRelationModeleCoursFamille::Colonnes() {
  using N = TypeNetRelationModeleCoursFamille;
  using X = TypeRelationModeleCoursFamille;
  using enum TypeRegleReference;
  // Each row links one model to one sub-family, so a model with three sub-families takes three
  // rows. Both ends are compulsory: a link missing either one has no meaning.
  static const auto colonnes = ColonnesStockees<X, N>(
      TableSQL("KAL_REL_MODELECOURSFAMILLE"), Ident<&N::Ident, &X::Ident>("PK_KAL_RELMODELECOURSFAMILLE"),
      Reference<&N::IdentModeleCours, &X::NumeroModeleCours, &TBaseXiKS::XiModeleCours>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTMODELECOURS", NonNul),
          Cle("FK_RELMODCOURSFAMMODELECOURS", "TXiModeleCours")),
      Reference<&N::IdentSousFamille, &X::NumeroSousFamille, &TBaseXiKS::XiSousFamille>(
          RR_Obligatoire, RR_Obligatoire, SqlReference("IDENTSOUSFAMILLE", NonNul),
          Cle("FK_RELMODCOURSFAMSOUSFAMILLE", "TXiSousFamille")));
  return colonnes;
}
template class TNetXiKSColonnes<TNetRelationModeleCoursFamille, TypeRelationModeleCoursFamille,
                                TypeNetRelationModeleCoursFamille>;

// --- instanciators ---------------------------------------------------------------------

// Below 12.0.0, with a converters' dictionary, the converter too.
TNetXi* TInstanciateurTypologieCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  // The descriptor is obtained first and returned in all cases. What follows only adds
  // registrations to the base, and is skipped when the base isn't a TBaseXiKS.
  TNetXi* descripteur = InstancierTableKS<TInstanciateurTypologieCours, TNetTypologieCours>(ANetBase, ALigne);
  auto* base = dynamic_cast<TBaseXiKS*>(ANetBase->BaseXi());
  if (!base) return descripteur;
  base->DeclarerGestionnaireArticlesInitiaux(TXiTypologieCours::Class(),
                                             Nouveau<TGestionnaireArticlesInitiauxTypologieCours>(base).get());
  // The typologies are read before the models; the converter runs after the models.
  TDictionnaireConvertisseurs* convertisseurs = ANetBase->Convertisseurs();
  // The comparison is strict: data at 11.9.0 gets the converter, data at 12.0.0 doesn't, since its
  // models already store their own duration. Registration must happen before typology rows are
  // read, because ApresLectureArticle looks the converter up for each old row and drops the values
  // if it isn't there.
  if (convertisseurs && ANetBase->GetVersionDonnees() < TypeVersion{12, 0, 0})
    convertisseurs->AjouterConvertisseurPostTable(TReportDureeEtPresenceObligDeTypologieSurModeleCours::Nom(),
                                                  NouveauDetenu<TReportDureeEtPresenceObligDeTypologieSurModeleCours>(base),
                                                  {&TXiModeleCours::Class()});
  return descripteur;
}

// No converter is registered for models: their older layouts are completed one row at a time,
// without needing another table to be loaded.
TNetXi* TInstanciateurModeleCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurModeleCours, TNetModeleCours>(ANetBase, ALigne);
}

TNetXi* TInstanciateurProtectionModeleCours::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurProtectionModeleCours, TNetProtectionModeleCours>(ANetBase, ALigne);
}

TNetXi* TInstanciateurRelationModeleCoursFamille::Instancier(TNetBase* ANetBase, const TLigneTableKS& ALigne) {
  return InstancierTableKS<TInstanciateurRelationModeleCoursFamille, TNetRelationModeleCoursFamille>(ANetBase, ALigne);
}

KS_CLASSE_DEFINIE(TReportDureeEtPresenceObligDeTypologieSurModeleCours)
KS_CLASSE_DEFINIE(TGestionnaireArticlesInitiauxTypologieCours)

}  // namespace ks
