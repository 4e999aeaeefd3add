#pragma once
// ICacheAccessObservable: a holder that remembers whether its records were touched since the
// last save, so a save can skip an untouched list.

namespace quill {

class ICacheAccessObservable {
public:
    virtual ~ICacheAccessObservable() = default;
    virtual bool AccessedAfterSave() const = 0;           // touched since the last save
    virtual void SetAccessedAfterSave(bool accessed) = 0;
    virtual void ResetAccess() = 0;                       // after a save
};

}  // namespace quill
