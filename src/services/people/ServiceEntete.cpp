/*
 * Serves letterhead records by reading and writing the table held in FEntetes. The field setters
 * and the whole-row rewrite go through Changer, which checks the row, reads a copy, lets a lambda
 * alter it and writes it back, so a refusal before the write leaves the stored row as it was.
 * Creations start from the table's defaults or from the caller's record. Deletions come in two
 * forms, one opening its own transaction and one that opens none. The constructor hands the link
 * table to the base class, and the factory registered at the end under the class name builds the
 * service.
 */
#include "services/people/ServiceEntete.h"

#include "core/invocation/ProxyServiceInvocable.h"
#include "core/objects/ChainesRessources.h"
#include "core/objects/Exception.h"
#include "database/services/ServiceBase.h"
#include "model/base/BaseXiKS.h"
#include "model/services/ProxiesServicesLocauxKS.h"
#include "model/tables/TableCP_Entete.h"
#include "model/tables/TypesMessages.h"
#include "services/people/CoucheCommune.h"

namespace ks {

namespace {

using OOT = TypeOptionOperationTableau;

// Each entry pairs a method with one of its parameters, both as plain strings, so the compiler
// does not notice when a signature is renamed and the entry is not. An entry that gives no kind
// takes the default of TypeLiaisonParametre; the two record parameters AEntete are marked Service
// instead.
constexpr TypeLiaisonParametre LiaisonsEntete[] = {
    {"Creer", "ANumeroCree"},
    {"ModifierLibelle", "ANumeroEntete"},
    {"ModifierAfficherLeLogo", "ANumeroEntete"},
    {"ModifierTailleR", "ANumeroEntete"},
    {"ModifierTailleB", "ANumeroEntete"},
    {"ModifierAfficherLeTexte", "ANumeroEntete"},
    {"ModifierProportions", "ANumeroEntete"},
    {"ModifierAffichageADroite", "ANumeroEntete"},
    {"ModifierAffichageCadre", "ANumeroEntete"},
    {"ModifierTexte", "ANumeroEntete"},
    {"ModifierAutorisationTexte", "ANumeroEntete"},
    {"ModifierPolice", "ANumeroEntete"},
    {"ModifierHeight", "ANumeroEntete"},
    {"ModifierStyle", "ANumeroEntete"},
    {"ModifierCouleur", "ANumeroEntete"},
    {"ModifierAlignementTexte", "ANumeroEntete"},
    {"ModifierLogo", "ANumeroEntete"},
    {"SupprimerLogo", "ANumeroEntete"},
    {"_Supprimer", "ANumeroEntete"},
    {"_SupprimerTableau", "ATableauEntetes.Elements"},
    {"CreerSurModele", "AEntete", TypeTableLiaison::Service, true},
    {"CreerSurModele", "ANumeroCree"},
    {"ModifierSurModele", "ANumeroEntete"},
    {"ModifierSurModele", "AEntete", TypeTableLiaison::Service, true},
    {"Supprimer", "ANumeroEntete"},
    {"SupprimerTableau", "ATableauEntetes.Elements"},
};

// The new object is neither returned nor stored here; the list passed to its constructor is what
// ties it to the caller.
void FabriquerServiceEntete(const TypeCreationServiceKS& ACreation) {
  Nouveau<TServiceEntete>(ACreation.Liste, ACreation.NetBase, ACreation.BaseXiKS);
}

// A line (1 to 5) or a font (1 or 2) as an index of the row's arrays; -1 outside.
int IndiceLigne(uint32_t AIndex, int32_t ANombre) { return AIndex >= 1 && AIndex <= uint32_t(ANombre) ? int(AIndex) - 1 : -1; }

}  // namespace

// ABaseXiKS is dereferenced in the initialisers, so it must not be null. The base class and
// FEntetes receive the same table; the field keeps the concrete type that the methods below need.
TServiceEntete::TServiceEntete(TListeProxiesServicesInvocables* AListeProxies, TNetBase* ANetBase, TBaseXiKS* ABaseXiKS)
    : TServiceReferenceKS(AListeProxies, ANetBase, ABaseXiKS, ABaseXiKS->XiEntete(), IServiceEntete::IID, LiaisonsEntete),
      FEntetes(ABaseXiKS->XiEntete()) {}

std::span<const TypeLiaisonParametre> TServiceEntete::LiaisonsDeclarees() { return LiaisonsEntete; }

void TServiceEntete::DeclarerProxies() {
  TServiceReferenceKS::DeclarerProxies();
  RecenserCoucheCommune<IServiceEnteteCP>(*this, ListeProxies());
}

// AChanger works on a local copy, so nothing is written if it throws. The whole row is stored, not
// only the altered field: what the lambda leaves alone goes back with the value just read. The
// template is defined here, so it can only be used from this source file.
template <class F>
void TServiceEntete::Changer(uint32_t ANumeroEntete, F&& AChanger) {
  VerifierArticleModifiable(FEntetes, ANumeroEntete);
  TypeEntete entete = FEntetes->Lire(ANumeroEntete);
  AChanger(entete);
  FEntetes->ModifierArticle(ANumeroEntete, entete);
}

// The number is set to 0 first, so it stays 0 if the creation throws. The defaults are filled in
// before the label is set, which lets the caller's label have the last word.
void TServiceEntete::Creer(const QString& ALibelle, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TypeEntete entete;
  FEntetes->InitialiserNouvelArticle(entete);
  entete.Libelle = ALibelle;
  ANumeroCree = FEntetes->CreerArticle(entete);
}

// The setters from here to ModifierAffichageCadre store the value as received, with no range test
// of their own. Their lambdas capture by reference, which works because Changer runs them before
// it returns.
void TServiceEntete::ModifierLibelle(uint32_t ANumeroEntete, const QString& ALibelle) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Libelle = ALibelle; });
}
void TServiceEntete::ModifierAfficherLeLogo(uint32_t ANumeroEntete, bool AAfficherLeLogo) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.AfficherLeLogo = AAfficherLeLogo; });
}
void TServiceEntete::ModifierTailleR(uint32_t ANumeroEntete, uint32_t ATailleR) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.TailleR = ATailleR; });
}
void TServiceEntete::ModifierTailleB(uint32_t ANumeroEntete, uint32_t ATailleB) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.TailleB = ATailleB; });
}
void TServiceEntete::ModifierAfficherLeTexte(uint32_t ANumeroEntete, bool AAfficherLeTexte) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.AfficherLeTexte = AAfficherLeTexte; });
}
void TServiceEntete::ModifierProportions(uint32_t ANumeroEntete, bool AProportions) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Proportions = AProportions; });
}
void TServiceEntete::ModifierAffichageADroite(uint32_t ANumeroEntete, bool AAffichageADroite) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.AffichageADroite = AAffichageADroite; });
}
void TServiceEntete::ModifierAffichageCadre(uint32_t ANumeroEntete, bool AAffichageCadre) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.AffichageCadre = AAffichageCadre; });
}

// Callers count lines from 1: AIndex 5 writes Texte[4], while 0 and 6 give -1 and return before
// Changer, so in that case not even the row's existence is checked.
void TServiceEntete::ModifierTexte(uint32_t ANumeroEntete, uint32_t AIndex, const QString& ATexte) {
  const int i = IndiceLigne(AIndex, cNbLignesLogo);
  if (i < 0) return;
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Texte[i] = ATexte; });
}
void TServiceEntete::ModifierAutorisationTexte(uint32_t ANumeroEntete, uint32_t AIndex, bool AAutorisationTexte) {
  const int i = IndiceLigne(AIndex, cNbLignesLogo);
  if (i < 0) return;
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.AutorisationTexte[i] = AAutorisationTexte; });
}
// Fonts have their own bound: AIndex 2 writes Police[1], and 3 is ignored although it is a valid
// line number for the other arrays.
void TServiceEntete::ModifierPolice(uint32_t ANumeroEntete, uint32_t AIndex, const QString& APolice) {
  const int i = IndiceLigne(AIndex, cNbPolicesLogo);
  if (i < 0) return;
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Police[i] = APolice; });
}
// Height, Style, Couleur, Texte and AutorisationTexte are parallel arrays: the same i means the
// same line in each of them.
void TServiceEntete::ModifierHeight(uint32_t ANumeroEntete, uint32_t AIndex, uint16_t AHeight) {
  const int i = IndiceLigne(AIndex, cNbLignesLogo);
  if (i < 0) return;
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Height[i] = AHeight; });
}
void TServiceEntete::ModifierStyle(uint32_t ANumeroEntete, uint32_t AIndex, uint16_t AStyle) {
  const int i = IndiceLigne(AIndex, cNbLignesLogo);
  if (i < 0) return;
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Style[i] = AStyle; });
}
void TServiceEntete::ModifierCouleur(uint32_t ANumeroEntete, uint32_t AIndex, int32_t ACouleur) {
  const int i = IndiceLigne(AIndex, cNbLignesLogo);
  if (i < 0) return;
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Couleur[i] = ACouleur; });
}

// Only the throw of EnumereEnEntier matters here, its result is dropped. As it comes first, a bad
// alignment is reported even when the row number is wrong too.
void TServiceEntete::ModifierAlignementTexte(uint32_t ANumeroEntete, TypeAlignementTexte AAlignementTexte) {
  EnumereEnEntier(int64_t(AAlignementTexte), TypeInfo<TypeAlignementTexte>());
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.AlignementTexte = AAlignementTexte; });
}

void TServiceEntete::ModifierLogo(uint32_t ANumeroEntete, const TByteDynArray& ALogo) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Logo = ALogo; });
}
// Empties the picture only; AfficherLeLogo keeps its value.
void TServiceEntete::SupprimerLogo(uint32_t ANumeroEntete) {
  Changer(ANumeroEntete, [&](TypeEntete& e) { e.Logo.clear(); });
}

// The check is made before the transaction opens. Terminer is reached only when the deletion has
// not thrown.
void TServiceEntete::_Supprimer(uint32_t ANumeroEntete) {
  VerifierArticleSupprimable(FEntetes, ANumeroEntete);
  TTransactionService transaction(*this);
  FEntetes->SupprimerArticle(ANumeroEntete);
  transaction.Terminer(nullptr);
}

// No transaction surrounds the array (Aucune), as _Supprimer opens one for each row. The lambda
// returns an empty result because a refusal leaves _Supprimer as an exception.
Ptr<IResultat> TServiceEntete::_SupprimerTableau(std::span<const uint32_t> ATableauEntetes, OOT AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FEntetes,
                                  ATableauEntetes, AOption, [&](uint32_t n) {
                                    _Supprimer(n);
                                    return Ptr<IResultat>();
                                  });
}

// Both enumerations are tested before the creation, so a bad value leaves ANumeroCree at 0 and the
// table untouched. Unlike in Creer, no defaults are filled in: the record is passed on as given.
void TServiceEntete::CreerSurModele(const TypeEntete& AEntete, uint32_t& ANumeroCree) {
  ANumeroCree = 0;
  TypeEntete entete = AEntete;
  EnumereEnEntier(int64_t(entete.OrigineCreation), TypeInfo<TypeOrigineCreationEntete>());
  EnumereEnEntier(int64_t(entete.AlignementTexte), TypeInfo<TypeAlignementTexte>());
  ANumeroCree = FEntetes->CreerArticle(entete);
}

void TServiceEntete::ModifierSurModele(uint32_t ANumeroEntete, const TypeEntete& AEntete) {
  EnumereEnEntier(int64_t(AEntete.OrigineCreation), TypeInfo<TypeOrigineCreationEntete>());
  EnumereEnEntier(int64_t(AEntete.AlignementTexte), TypeInfo<TypeAlignementTexte>());
  Changer(ANumeroEntete, [&](TypeEntete& e) {
    // Saved before the assignment, which would otherwise replace it with the record's value.
    const uint32_t ident = e.Ident;
    e = AEntete;
    e.Ident = ident;
  });
}

void TServiceEntete::Supprimer(uint32_t ANumeroEntete) {
  VerifierArticleSupprimable(FEntetes, ANumeroEntete);
  FEntetes->SupprimerArticle(ANumeroEntete);
}

// Differs from _SupprimerTableau only in calling Supprimer, so no step opens a transaction of its
// own.
Ptr<IResultat> TServiceEntete::SupprimerTableau(std::span<const uint32_t> ATableauEntetes, OOT AOption) {
  return ExecuterOperationTableau(*this, TypeTransactionTableau::Aucune, TypeOperationTableau::Suppression, FEntetes,
                                  ATableauEntetes, AOption, [&](uint32_t n) {
                                    Supprimer(n);
                                    return Ptr<IResultat>();
                                  });
}

// The string is the key of the factory; RetirerServiceEntete has to use the same one to withdraw
// it.
void EnregistrerServiceEntete() { EnregistrerFabriqueServiceKS("TServiceEntete", &FabriquerServiceEntete); }

void RetirerServiceEntete() { RetirerFabriqueServiceKS("TServiceEntete"); }

KS_CLASSE_DEFINIE(TServiceEntete)

}  // namespace ks
