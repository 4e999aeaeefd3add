#pragma once
// GDPRService: the data-protection rules of the consent screens. The game manager makes it at
// start-up and keeps it across master reloads; the time-zone test and the partner links join
// this class with the consent screens.

namespace quill {

class GDPRService {
public:
    virtual ~GDPRService() = default;
};

}  // namespace quill
