/*
 * Keeps the mail templates and the list of recipients, and moves them to and from a property tree
 * through dotted paths. LireOptions and EcrireOptions hand the recipients to the table first, then
 * go through the origins and the texts of the course without information in one same order.
 * Templates sit in an array indexed by the origin's ordinal, and NoeudOrigine maps that ordinal to
 * the node's name. Reading merges into what the object holds: recipients are appended, and texts
 * are replaced only where their key exists.
 */
#include "impression/ical/EmailOptionsCommun.h"

#include <memory>
#include <stdexcept>

#include "core/objects/Exception.h"
#include "core/options/Proprietes.h"

namespace ks {

KS_CLASSE_DEFINIE(TTableEmailDestinataires)
KS_CLASSE_DEFINIE(TOptionsEmailCommun)

namespace {

const QString cEmailsDestinataires = QStringLiteral("EmailsDestinataires");

// The node of each origin under "ContenuMailCommun", by the origin's ordinal.
const QString& NoeudOrigine(TOptionsEmailCommun::TypeOrigineEnvoiMail AOrigine) {
  // The order must follow TypeOrigineEnvoiMail: OrigineFicheCours has ordinal 2 and so takes
  // "FicheCours". An origin inserted in the enumeration without its name at the same place here
  // would make the later origins read each other's stored templates.
  static const QString noeuds[TOptionsEmailCommun::cNombreOrigines] = {
      QStringLiteral("ListeEtudiant"), QStringLiteral("ListeEnseignant"),  QStringLiteral("FicheCours"),
      QStringLiteral("ListeSalle"),    QStringLiteral("ListeIntervenant"), QStringLiteral("ListeAutre")};
  return noeuds[int(AOrigine)];
}

// The dot separates levels of the tree: "ListeSalle" gives "ContenuMailCommun.ListeSalle", to
// which callers add ".Objet" or ".Contenu".
QString CleMailCommun(const QString& ANom) { return QStringLiteral("ContenuMailCommun.") + ANom; }

// An absent key leaves AValeur as it was, while a stored empty text replaces it.
void LireTexteMail(const TProprietes& AProps, const QString& ACle, QString& AValeur) {
  if (AProps.ProprieteExiste(ACle)) AValeur = QString(AProps.GetAvecException(ACle));
}

}  // namespace

// ---------------------------------------------------------------------------
// Recipients

bool TTableEmailDestinataires::EmailPresent(const QString& AEmail) const {
  for (const TDestinataire& d : FTable)
    if (d.Email == AEmail) return true;
  return false;
}

// The table grows only here, which is what keeps addresses unique and not empty. The name is not
// checked: it may be empty, and a repeated address keeps the name it was first given.
bool TTableEmailDestinataires::AjouterElement(const QString& ANom, const QString& AEmail) {
  if (AEmail.isEmpty() || EmailPresent(AEmail)) return false;
  FTable.push_back({ANom, AEmail});
  return true;
}

const TTableEmailDestinataires::TDestinataire& TTableEmailDestinataires::Element(int32_t APosition) const {
  // The sign is tested before the cast below, which would turn -1 into a huge index.
  if (APosition < 0 || APosition >= Count())
    throw std::out_of_range(Exception_RS_VerificationEtendue().toStdString());
  return FTable[std::size_t(APosition)];
}

// The reference points into the table's vector: adding a recipient or emptying the table may
// invalidate it, so copy the text to keep it longer.
const QString& TTableEmailDestinataires::NomDeElement(int32_t APosition) const { return Element(APosition).Nom; }

const QString& TTableEmailDestinataires::EmailDeElement(int32_t APosition) const { return Element(APosition).Email; }

// Nothing is emptied first, so reading the same tree twice adds nothing the second time, every
// address being already listed.
void TTableEmailDestinataires::LireProps(const TProprietes& AProp) {
  if (!AProp.ProprieteExiste(cEmailsDestinataires)) return;
  const auto* destinataires = static_cast<TProprietes*>(AProp.GetAvecException(cEmailsDestinataires));
  QString nom;
  TypeValeurProp valeur;
  for (int32_t i = 0; i < destinataires->NbProprietes(); ++i) {
    destinataires->GetPropNumero(i, nom, valeur);
    if (valeur.TypeProp != TypeTypeProp::tvProprietes) continue;  // a recipient is a node
    const auto* destinataire = static_cast<TProprietes*>(valeur);
    // The node's own name plays no part. A missing "Nom" gives an empty name, but a missing
    // "Email" gives an empty address, which AjouterElement refuses.
    AjouterElement(destinataire->Get(QStringLiteral("Nom"), QString()),
                   destinataire->Get(QStringLiteral("Email"), QString()));
  }
}

void TTableEmailDestinataires::EcrireProps(TProprietes& AProp) const {
  if (!AProp.ProprieteExiste(cEmailsDestinataires)) AProp.Ajouter(cEmailsDestinataires, std::make_unique<TProprietes>());
  auto* destinataires = static_cast<TProprietes*>(AProp.GetAvecException(cEmailsDestinataires));
  // Without this, a shorter list would leave old nodes behind: after five recipients, writing
  // three would keep No3 and No4, and the next reading would bring them back.
  destinataires->Vider();
  for (int32_t i = 0; i < Count(); ++i) {
    const QString noeud = QStringLiteral("No") + QString::number(i);
    // The recipient's node is added before the two texts whose paths pass through it.
    destinataires->Ajouter(noeud, std::make_unique<TProprietes>());
    destinataires->Ajouter(noeud + QStringLiteral(".Nom"), FTable[std::size_t(i)].Nom);
    destinataires->Ajouter(noeud + QStringLiteral(".Email"), FTable[std::size_t(i)].Email);
  }
}

// ---------------------------------------------------------------------------
// Mail options

const QString& TOptionsEmailCommun::ObjetMail(TypeOrigineEnvoiMail AOrigineEnvoiMail) const {
  // The ordinal is the index and is not checked, so the origin must be one of the six enumerators;
  // this holds for the four accessors.
  return FInfosMail[std::size_t(AOrigineEnvoiMail)].Objet;
}

void TOptionsEmailCommun::SetObjetMail(TypeOrigineEnvoiMail AOrigineEnvoiMail, const QString& AValeur) {
  FInfosMail[std::size_t(AOrigineEnvoiMail)].Objet = AValeur;
}

const QString& TOptionsEmailCommun::ContenuMail(TypeOrigineEnvoiMail AOrigineEnvoiMail) const {
  return FInfosMail[std::size_t(AOrigineEnvoiMail)].Contenu;
}

void TOptionsEmailCommun::SetContenuMail(TypeOrigineEnvoiMail AOrigineEnvoiMail, const QString& AValeur) {
  FInfosMail[std::size_t(AOrigineEnvoiMail)].Contenu = AValeur;
}

// The order of the readings decides what is kept when a value of the wrong kind raises: such a
// value in "FicheCours" leaves both earlier lists read and everything after it unchanged.
void TOptionsEmailCommun::LireOptions(const TProprietes& AProps) {
  using O = TypeOrigineEnvoiMail;
  FListeDestinataire.LireProps(AProps);
  const auto lireOrigine = [&](O AOrigine) {
    const QString noeud = CleMailCommun(NoeudOrigine(AOrigine));
    LireTexteMail(AProps, noeud + QStringLiteral(".Objet"), FInfosMail[std::size_t(AOrigine)].Objet);
    LireTexteMail(AProps, noeud + QStringLiteral(".Contenu"), FInfosMail[std::size_t(AOrigine)].Contenu);
  };
  lireOrigine(O::OrigineListeEtudiant);
  lireOrigine(O::OrigineListeEnseignant);
  lireOrigine(O::OrigineFicheCours);
  LireTexteMail(AProps, CleMailCommun(QStringLiteral("ObjetCoursSansInfos")), FObjetMailCoursSansInfos);
  LireTexteMail(AProps, CleMailCommun(QStringLiteral("ContenuCoursSansInfos")), FContenuMailCoursSansInfos);
  const QString ident = CleMailCommun(QStringLiteral("IdentCoursSansInfos"));
  // Tested for presence like the texts, so an absent key keeps the identifier held instead of
  // setting it to 0.
  if (AProps.ProprieteExiste(ident)) FIdentMailCours = uint32_t(AProps.GetAvecException(ident));
  lireOrigine(O::OrigineListeSalle);
  lireOrigine(O::OrigineListeIntervenant);
  lireOrigine(O::OrigineListeAutre);
}

void TOptionsEmailCommun::EcrireOptions(TProprietes& AProps) const {
  using O = TypeOrigineEnvoiMail;
  FListeDestinataire.EcrireProps(AProps);
  // Added without a test for an existing node, unlike the recipients' node, which is reused and
  // emptied. The parent comes first because every path below starts with it.
  AProps.Ajouter(QStringLiteral("ContenuMailCommun"), std::make_unique<TProprietes>());
  const auto ecrireOrigine = [&](O AOrigine) {
    const QString noeud = CleMailCommun(NoeudOrigine(AOrigine));
    // Each origin gets its node even when both texts are empty, and the empty texts are written
    // too, so reading them back clears templates held by the target.
    AProps.Ajouter(noeud, std::make_unique<TProprietes>());
    AProps.Ajouter(noeud + QStringLiteral(".Objet"), FInfosMail[std::size_t(AOrigine)].Objet);
    AProps.Ajouter(noeud + QStringLiteral(".Contenu"), FInfosMail[std::size_t(AOrigine)].Contenu);
  };
  ecrireOrigine(O::OrigineListeEtudiant);
  ecrireOrigine(O::OrigineListeEnseignant);
  ecrireOrigine(O::OrigineFicheCours);
  AProps.Ajouter(CleMailCommun(QStringLiteral("ObjetCoursSansInfos")), FObjetMailCoursSansInfos);
  AProps.Ajouter(CleMailCommun(QStringLiteral("ContenuCoursSansInfos")), FContenuMailCoursSansInfos);
  AProps.Ajouter(CleMailCommun(QStringLiteral("IdentCoursSansInfos")), FIdentMailCours);
  ecrireOrigine(O::OrigineListeSalle);
  ecrireOrigine(O::OrigineListeIntervenant);
  ecrireOrigine(O::OrigineListeAutre);
}

}  // namespace ks
